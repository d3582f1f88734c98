import type { ReactNode } from 'react';
import type { Compte } from '../../accounts/Compte';
import type { Valeurs } from '../../model/types';
import type { OperationDistante, ResultatEcritureDistante } from '../../sharing/types';
import type { Structure } from '../../documents/identity/Structure';
import { moduleParId } from '../../model/catalogue/catalogue';
import { INVITES } from '../../model/catalogue/invites';
import type { EntreeJournal } from '../../store/EntreeJournal';
import type { VueModule } from '../../workspace/module/reduireEspace';
import type { ContexteCadre } from '../frame/ContexteCadre';
import type { ComptesFiches } from '../compterFichesLocales';
import { ECRANS_DIFFERES } from './ecransDifferes';
import { TableauDeBord } from './TableauDeBord';

const {
  module: EspaceModule,
  plan: EcranPlanTables,
  journal: EcranJournal,
  parametres: EcranParametres,
  formation: EcranFormation,
  aide: EcranAide,
  apropos: EcranAPropos,
} = ECRANS_DIFFERES;
const ouvrirPlan = (c: ContexteCadre) => c.aller({ genre: 'ecran', ecran: 'plan' });

/** The screen the shell shows in its main area. */
export function EcranActif(p: {
  c: ContexteCadre;
  compte: Compte;
  libelleRole: string;
  structure: Structure;
  comptesFiches: ComptesFiches;
  telephone: boolean;
  entreesJournal: readonly EntreeJournal[];
  /** Collaborator mode: last exchange with the owner device succeeded. */
  enLigne: boolean;
  /** Raised when records were written outside the open workspace. */
  generationDonnees: number;
  /** Collaborator mode: the owner's records and the way to change them. */
  partage: {
    tables: Record<string, Valeurs[]>;
    muter: (operation: OperationDistante) => Promise<ResultatEcritureDistante>;
  } | null;
  /** The team screen, built by the shell that holds its state. */
  equipe: () => ReactNode;
  onStructure: (structure: Structure) => void;
  onChargerExemples: () => Promise<void>;
  onDonneesModifiees: () => Promise<void>;
  modeFormation: boolean;
  onDirtyChange: (modifie: boolean) => void;
  onVueChange: (vue: VueModule, titre: string) => void;
  onEntrainerFormulaire: (moduleId: string) => void;
  onDemarrerPratique: (moduleId: string) => void;
}) {
  const { c } = p;
  switch (c.navigation.ecran) {
    case 'accueil':
      return (
        <TableauDeBord
          nomOrganisme={p.structure.nomOrganisme}
          paysCode={p.structure.paysCode}
          devise={p.structure.devise}
          nomComplet={p.compte.nom_complet}
          libelleRole={p.libelleRole}
          modules={c.modules}
          comptesFiches={p.comptesFiches}
          peutChargerExemples={c.permissions.peutEcrire}
          modeCollaborateur={c.modeCollaborateur}
          enLigne={p.enLigne}
          onChargerExemples={p.onChargerExemples}
          onOuvrirAide={() => c.aller({ genre: 'ecran', ecran: 'aide' })}
          onOuvrirModule={(moduleId) => c.aller({ genre: 'module', moduleId })}
          onOuvrirPlan={() => ouvrirPlan(c)}
          tablesPartagees={p.partage?.tables}
          generationDonnees={p.generationDonnees}
        />
      );
    case 'plan':
      return (
        <EcranPlanTables
          utilisateur={p.compte.identifiant}
          role={p.compte.role}
          peutReglerCapacite={c.permissions.peutGererParametres && !c.modeCollaborateur}
          modeFormation={p.modeFormation}
          structure={p.structure}
          tablesExternes={p.partage?.tables}
          onMutationExterne={p.partage?.muter}
          generationDonnees={p.generationDonnees}
          onDonneesModifiees={() => void p.onDonneesModifiees()}
        />
      );
    case 'module': {
      const definition = moduleParId(c.navigation.moduleId) ?? c.modules[0]!;
      return (
        // A new module or a change of mode starts a fresh workspace.
        <EspaceModule
          key={`${definition.id}-${p.modeFormation ? 'formation' : 'operationnel'}`}
          config={definition}
          utilisateur={p.compte.identifiant}
          role={p.compte.role}
          devise={p.structure.devise}
          structure={p.structure}
          modeFormation={p.modeFormation}
          telephone={p.telephone}
          onDirtyChange={p.onDirtyChange}
          onVueChange={p.onVueChange}
          onEntrainerFormulaire={p.onEntrainerFormulaire}
          onDonneesModifiees={() => void p.onDonneesModifiees()}
          generationDonnees={p.generationDonnees}
          tablesExternes={p.partage?.tables}
          onMutationExterne={p.partage?.muter}
          onOuvrirPlan={definition.id === INVITES.id ? () => ouvrirPlan(c) : undefined}
        />
      );
    }
    case 'journal':
      return <EcranJournal entrees={p.entreesJournal} />;
    case 'parametres':
      return (
        <EcranParametres
          compte={p.compte}
          telephone={p.telephone}
          structure={p.structure}
          onStructure={p.onStructure}
          onDonneesModifiees={p.onDonneesModifiees}
        />
      );
    case 'equipe':
      return p.equipe();
    case 'formation':
      return <EcranFormation modules={c.modules} apprenant={p.compte.nom_complet} onDemarrerPratique={p.onDemarrerPratique} />;
    case 'aide':
      return (
        <EcranAide
          modules={c.modules}
          onOuvrirModule={(moduleId) => c.aller({ genre: 'module', moduleId })}
          onOuvrirFormation={() => c.aller({ genre: 'ecran', ecran: 'formation' })}
        />
      );
    case 'apropos':
      return <EcranAPropos />;
  }
}
