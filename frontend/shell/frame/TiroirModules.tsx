import { BoutonMenu } from './BoutonMenu';
import { entreesVisibles } from './entreesVisibles';
import { moduleActif, ouvrirModule, type ContexteCadre } from './ContexteCadre';

function Section({ titre, children }: { titre: string; children: React.ReactNode }) {
  return (
    <div className="vontar-tiroir-section">
      <div className="vontar-tiroir-titre">{titre}</div>
      {children}
    </div>
  );
}

function ElementsSession({ c, court }: { c: ContexteCadre; court: boolean }) {
  const libelleSortie = c.modeCollaborateur ? 'Déconnexion Wi-Fi' : court ? 'Verrouiller' : 'Verrouiller la session';
  return (
    <>
      <BoutonMenu
        icone={c.theme === 'clair' ? 'mode-sombre' : 'mode-clair'}
        libelle={c.theme === 'clair' ? 'Mode sombre' : 'Mode clair'}
        testId={court ? 'plus-theme' : 'drawer-theme'}
        onClick={() => {
          c.basculerTheme();
          c.fermerTiroirs();
        }}
      />
      <BoutonMenu
        icone={c.modeCollaborateur ? 'deconnexion' : 'cadenas'}
        libelle={libelleSortie}
        destructif
        testId={court ? 'plus-verrouiller' : 'drawer-verrouiller'}
        onClick={c.verrouiller}
      />
    </>
  );
}

/** Screens other than the dashboard, as both drawers list them. */
function ElementsOutils({ c, court }: { c: ContexteCadre; court: boolean }) {
  return (
    <>
      {entreesVisibles(c.permissions, c.modeCollaborateur)
        .filter((entree) => entree.ecran !== 'accueil')
        .map((entree) => (
          <BoutonMenu
            key={entree.ecran}
            icone={entree.icone}
            libelle={court ? entree.libellePlus : entree.libelleTiroir}
            actif={c.navigation.ecran === entree.ecran}
            testId={`${court ? 'plus' : 'drawer'}-${entree.ecran}`}
            onClick={() => c.aller({ genre: 'ecran', ecran: entree.ecran })}
          />
        ))}
    </>
  );
}

export function TiroirModules({ c }: { c: ContexteCadre }) {
  return (
    <nav className="vontar-tiroir vontar-tiroir-modules vontar-no-print" aria-label="Menu principal" data-testid="drawer-modules">
      <Section titre="Navigation">
        <BoutonMenu
          icone="accueil"
          libelle="Tableau de bord"
          actif={c.navigation.ecran === 'accueil'}
          testId="drawer-accueil"
          onClick={() => c.aller({ genre: 'ecran', ecran: 'accueil', reinitialiser: true })}
        />
      </Section>
      <Section titre="Modules métier">
        {c.modules.map((m) => (
          <BoutonMenu
            key={m.id}
            icone={m.icone}
            libelle={m.nom}
            actif={moduleActif(c, m.id)}
            testId={`drawer-${m.id}`}
            onClick={() => ouvrirModule(c, m.id)}
          />
        ))}
      </Section>
      <Section titre="Administration & Outils">
        <ElementsOutils c={c} court={false} />
      </Section>
      <Section titre="Session & Affichage">
        <ElementsSession c={c} court={false} />
      </Section>
    </nav>
  );
}

export function TiroirPlus({ c }: { c: ContexteCadre }) {
  return (
    <nav className="vontar-tiroir vontar-tiroir-plus vontar-no-print" aria-label="Menu Plus" data-testid="drawer-plus">
      <Section titre="Autres modules">
        {c.modules.slice(3).map((m) => (
          <BoutonMenu
            key={m.id}
            icone={m.icone}
            libelle={m.nom}
            actif={moduleActif(c, m.id)}
            testId={`plus-${m.id}`}
            onClick={() => ouvrirModule(c, m.id)}
          />
        ))}
      </Section>
      <Section titre="Administration & Outils">
        <BoutonMenu
          icone="accueil"
          libelle="Tableau de bord"
          actif={c.navigation.ecran === 'accueil'}
          testId="plus-accueil"
          onClick={() => c.aller({ genre: 'ecran', ecran: 'accueil', reinitialiser: true })}
        />
        <ElementsOutils c={c} court />
      </Section>
      <Section titre="Affichage & Session">
        <ElementsSession c={c} court />
      </Section>
    </nav>
  );
}
