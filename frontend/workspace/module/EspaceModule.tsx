import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { permissionsDe } from '../../accounts/permissionsDe';
import type { Structure } from '../../documents/identity/Structure';
import type { DefinitionModule, ValeurChamp, Valeurs } from '../../model/types';
import { base } from '../../store/base';
import { enregistrerFiche, supprimerFiches } from '../../store/enregistrerFiche';
import type { VueModule } from '../../shell/navigation/reduireNavigation';
import { CarteMessage, type GenreMessage } from '../../ui/CarteMessage';
import { Icone } from '../../ui/Icone';
import { CreationRapide } from '../form/CreationRapide';
import { FormulaireFiche } from '../form/FormulaireFiche';
import {
  issueCreationRapide,
  messageEchecCreationRapide,
  moduleCreationRapide,
  preparerCreationRapide,
  valeursCreationRapide,
} from '../form/preparerCreationRapide';
import { changerChamp } from '../form/changerChamp';
import { supprimerBrouillon, valeursEdition, valeursNouvelleFiche } from '../form/valeursNouvelleFiche';
import { valeursCourantes } from '../form/valeursCourantes';
import { verifierEnregistrement, type ErreursFormulaire } from '../form/verifierEnregistrement';
import { cleAffichage } from './cleAffichage';
import { cartesIndicateurs, ligneCompte } from './cartesIndicateurs';
import { ordreDeChargement } from './ordreDeChargement';
import { ModaleModificationsNonEnregistrees } from '../../ui/ModaleModificationsNonEnregistrees';
import { ModaleSuppression } from './ModaleSuppression';
import { MenuActionsLigne, TableauTelephone } from './TableauTelephone';
import { TableauFiches } from './TableauFiches';
import { etatVueOuverture, memoireVuesModules } from './memoireVuesModules';
import { basculerTri, champStatut, listeVisible, TOUS, type SensTri } from './listeVisible';
import { VueFiche } from './VueFiche';
import './EspaceModule.css';

export interface ProprietesEspaceModule {
  config: DefinitionModule;
  /** The signed-in account's identifiant: the author of every write. */
  utilisateur: string;
  role?: string;
  devise: string;
  structure: Structure;
  modeFormation: boolean;
  /** The shell's phone layout, re-evaluated on every resize. */
  telephone: boolean;
  onDirtyChange: (modifie: boolean) => void;
  onVueChange: (vue: VueModule, titre: string) => void;
  onEntrainerFormulaire: (moduleId: string) => void;
  onDonneesModifiees: () => void;
}

interface EtatCreationRapide {
  champCle: string;
  cible: DefinitionModule;
  valeurs: Valeurs;
  erreur: string;
}

interface DemandeSuppression {
  ids: string[];
  libelle: string;
}

const REFUS_SUPPRESSION = "Votre rôle ne permet pas la suppression d'enregistrements.";

function idDe(fiche: Valeurs): string {
  return String(fiche['id']);
}

async function lireTable(table: string, modeFormation: boolean): Promise<Valeurs[]> {
  return ordreDeChargement(await base.fiches(table).toArray(), modeFormation);
}

function defilerVers(y: number) {
  requestAnimationFrame(() => window.scrollTo({ top: y, behavior: 'instant' }));
}

/**
 * The one generic screen of a business module: list with search, filter, sort and indicators,
 * detail view, record form, deletion. The shell re-creates it when the module or the training
 * mode changes, so its state starts fresh each time.
 */
export function EspaceModule(p: ProprietesEspaceModule) {
  const { config, devise, modeFormation } = p;
  const permissions = useMemo(() => permissionsDe(p.role ?? 'proprietaire'), [p.role]);
  const ouverture = useMemo(() => etatVueOuverture(config, memoireVuesModules.lire(config.id)), [config]);

  const [fiches, setFiches] = useState<Valeurs[]>([]);
  const [tablesReferences, setTablesReferences] = useState<Record<string, Valeurs[]>>({});
  const [chargement, setChargement] = useState(true);
  const [recherche, setRecherche] = useState(ouverture.recherche);
  const [filtreStatut, setFiltreStatut] = useState(ouverture.filtreStatut);
  const [triColonne, setTriColonne] = useState<string | null>(ouverture.triColonne);
  const [triSens, setTriSens] = useState<SensTri>(ouverture.triSens);
  const [selection, setSelection] = useState<ReadonlySet<string>>(new Set());
  const [vue, setVue] = useState<VueModule>('liste');
  const [idEdite, setIdEdite] = useState<string | null>(null);
  const [valeursForm, setValeursForm] = useState<Valeurs>({});
  const [erreursForm, setErreursForm] = useState<ErreursFormulaire>({});
  const [modifie, setModifie] = useState(false);
  const [courante, setCourante] = useState<Valeurs | null>(null);
  const [demandeSuppression, setDemandeSuppression] = useState<DemandeSuppression | null>(null);
  const [suppressionEnCours, setSuppressionEnCours] = useState(false);
  const [menuLigne, setMenuLigne] = useState<string | null>(null);
  const [creationRapide, setCreationRapide] = useState<EtatCreationRapide | null>(null);
  const [creationEnCours, setCreationEnCours] = useState(false);
  const [protectionOuverte, setProtectionOuverte] = useState(false);
  const [message, setMessage] = useState<{ texte: string; genre: GenreMessage }>({ texte: '', genre: 'info' });
  const scrollSauve = useRef(ouverture.scrollY);
  // A second press of "Enregistrer" while the first write runs would create the record twice.
  const enregistrementEnCours = useRef(false);
  const derniereLecture = useRef(0);

  const afficher = (texte: string, genre: GenreMessage = 'info') => setMessage({ texte, genre });

  const charger = useCallback(async () => {
    const numero = ++derniereLecture.current;
    setChargement(true);
    try {
      const lues = await lireTable(config.table, modeFormation);
      const references: Record<string, Valeurs[]> = {};
      for (const champ of config.champs) {
        if (!champ.reference || references[champ.reference]) continue;
        // An unreadable referenced table only loses its suggestions.
        references[champ.reference] = await lireTable(champ.reference, modeFormation).catch(() => []);
      }
      if (numero !== derniereLecture.current) return;
      setFiches(lues);
      setTablesReferences(references);
      setCourante((actuelle) => (actuelle ? (lues.find((f) => idDe(f) === idDe(actuelle)) ?? actuelle) : actuelle));
    } catch {
      // The list stays as it was; the next write or visit reads again.
    } finally {
      if (numero === derniereLecture.current) setChargement(false);
    }
  }, [config, modeFormation]);

  useEffect(() => {
    void charger();
  }, [charger]);

  const tri = useMemo(() => ({ colonne: triColonne, sens: triSens }), [triColonne, triSens]);
  const visibles = useMemo(
    () => listeVisible(fiches, config, { recherche, filtreStatut, colonne: triColonne, sens: triSens }),
    [fiches, config, recherche, filtreStatut, triColonne, triSens],
  );
  const indicateurs = useMemo(() => cartesIndicateurs(config, visibles, devise), [config, visibles, devise]);
  const statut = champStatut(config);

  const memoriserVue = useCallback(
    (scrollY: number) => memoireVuesModules.ecrire(config.id, { recherche, filtreStatut, triColonne, triSens, scrollY }),
    [config.id, recherche, filtreStatut, triColonne, triSens],
  );
  useEffect(() => {
    memoriserVue(scrollSauve.current);
  }, [memoriserVue]);

  // The shell's guard follows the form's unsaved changes.
  const { onDirtyChange, onVueChange } = p;
  useEffect(() => {
    onDirtyChange(vue === 'formulaire' && modifie);
  }, [vue, modifie, onDirtyChange]);
  useEffect(() => {
    const titre =
      vue === 'formulaire'
        ? `${idEdite ? 'Modifier' : 'Nouveau'} — ${config.objetCentral}`
        : vue === 'fiche'
          ? `Fiche — ${config.objetCentral}`
          : config.nom;
    onVueChange(vue, titre);
  }, [vue, idEdite, config, onVueChange]);

  const retenirPosition = () => {
    scrollSauve.current = window.scrollY;
    memoriserVue(window.scrollY);
  };

  const ouvrirFiche = (fiche: Valeurs) => {
    retenirPosition();
    setMenuLigne(null);
    setCourante(fiche);
    setVue('fiche');
  };

  const nouvelleFiche = () => {
    if (!permissions.peutEcrire) {
      afficher("Rôle Lecteur : la création d'enregistrements n'est pas autorisée.", 'erreur');
      return;
    }
    retenirPosition();
    setValeursForm(valeursNouvelleFiche(config, { modeFormation }));
    setIdEdite(null);
    setErreursForm({});
    setModifie(false);
    setVue('formulaire');
  };

  const modifierFiche = (fiche: Valeurs) => {
    setMenuLigne(null);
    if (!permissions.peutEcrire) {
      afficher("Rôle Lecteur : la modification n'est pas autorisée.", 'erreur');
      return;
    }
    retenirPosition();
    setValeursForm(valeursEdition(config, fiche));
    setIdEdite(idDe(fiche));
    setErreursForm({});
    setModifie(false);
    setVue('formulaire');
  };

  const fermerSousVue = (force: boolean) => {
    if (!force && vue === 'formulaire' && modifie) {
      setProtectionOuverte(true);
      return;
    }
    setModifie(false);
    setProtectionOuverte(false);
    setVue('liste');
    setIdEdite(null);
    defilerVers(scrollSauve.current);
  };

  const changer = (cle: string, valeur: ValeurChamp) => {
    setValeursForm((actuelles) => changerChamp(actuelles, cle, valeur, { moduleId: config.id, modeFormation, idEdite }));
    setModifie(true);
  };

  const enregistrer = async () => {
    if (!permissions.peutEcrire) {
      afficher('Rôle Lecteur : enregistrement refusé (lecture seule).', 'erreur');
      return;
    }
    const erreurs = verifierEnregistrement(config, valeursForm);
    setErreursForm(erreurs);
    if (Object.keys(erreurs).length > 0) {
      setProtectionOuverte(false);
      return;
    }
    if (enregistrementEnCours.current) return;
    const fiche: Valeurs = { ...valeursCourantes(config, valeursForm), est_exemple: false };
    if (idEdite) fiche['id'] = idEdite;
    else delete fiche['id'];
    let stockee: Valeurs;
    enregistrementEnCours.current = true;
    try {
      stockee = await enregistrerFiche(config.table, fiche, p.utilisateur, modeFormation);
    } catch {
      afficher('Enregistrement non appliqué.', 'erreur');
      setProtectionOuverte(false);
      return;
    } finally {
      enregistrementEnCours.current = false;
    }
    if (!idEdite) supprimerBrouillon(config.id, modeFormation);
    afficher(idEdite ? 'Modifications enregistrées.' : 'Enregistrement créé avec succès.', 'succes');
    setModifie(false);
    setProtectionOuverte(false);
    setIdEdite(null);
    setCourante(stockee);
    await charger();
    p.onDonneesModifiees();
    setVue('liste');
    defilerVers(scrollSauve.current);
  };

  const ouvrirCreationRapide = (champCle: string) => {
    const champ = config.champs.find((candidat) => candidat.cle === champCle);
    const cible = champ ? moduleCreationRapide(champ, permissions.peutEcrire) : undefined;
    if (!cible) return;
    setCreationRapide({ champCle, cible, valeurs: valeursCreationRapide(cible), erreur: '' });
  };

  const creerRapidement = async () => {
    const etat = creationRapide;
    if (!etat || creationEnCours) return;
    const preparation = preparerCreationRapide(etat.cible, etat.valeurs, permissions.peutEcrire);
    if (!preparation.ok) {
      setCreationRapide({ ...etat, erreur: preparation.erreur });
      return;
    }
    setCreationEnCours(true);
    let stockee: Valeurs;
    try {
      stockee = await enregistrerFiche(etat.cible.table, preparation.fiche, p.utilisateur, modeFormation);
    } catch {
      setCreationRapide({ ...etat, erreur: messageEchecCreationRapide({ ok: false }) });
      return;
    } finally {
      setCreationEnCours(false);
    }
    const issue = issueCreationRapide(etat.cible, preparation.fiche, { ok: true, fiche: stockee });
    await charger();
    changer(etat.champCle, issue.cle);
    setCreationRapide(null);
    p.onDonneesModifiees();
    afficher(issue.message, 'succes');
  };

  const demanderSuppression = (ids: string[], libelle: string) => {
    setMenuLigne(null);
    if (!permissions.peutSupprimer) {
      afficher(REFUS_SUPPRESSION, 'erreur');
      return;
    }
    if (ids.length > 0) setDemandeSuppression({ ids, libelle });
  };

  const confirmerSuppression = async () => {
    const demande = demandeSuppression;
    if (!demande || !permissions.peutSupprimer || suppressionEnCours) return;
    setSuppressionEnCours(true);
    try {
      await supprimerFiches(config.table, demande.ids, p.utilisateur);
    } catch {
      setDemandeSuppression(null);
      afficher('Suppression impossible : la base locale a refusé l’opération. Réessayez.', 'erreur');
      return;
    } finally {
      setSuppressionEnCours(false);
    }
    setDemandeSuppression(null);
    setSelection((actuelle) => new Set([...actuelle].filter((id) => !demande.ids.includes(id))));
    if (courante && demande.ids.includes(idDe(courante))) {
      setCourante(null);
      if (vue === 'fiche') {
        setVue('liste');
        defilerVers(scrollSauve.current);
      }
    }
    await charger();
    p.onDonneesModifiees();
    afficher(`${demande.ids.length} élément(s) supprimé(s) définitivement.`, 'succes');
  };

  // Back key and back buttons: the innermost open thing closes first.
  const etatRetour = useRef({ protectionOuverte, demandeSuppression, creationRapide, menuLigne, vue });
  etatRetour.current = { protectionOuverte, demandeSuppression, creationRapide, menuLigne, vue };
  const fermerSousVueRef = useRef(fermerSousVue);
  fermerSousVueRef.current = fermerSousVue;
  useEffect(() => {
    const surRetour = (evenement: Event) => {
      const etat = etatRetour.current;
      if (etat.protectionOuverte) setProtectionOuverte(false);
      else if (etat.demandeSuppression) setDemandeSuppression(null);
      else if (etat.creationRapide) setCreationRapide(null);
      else if (etat.menuLigne !== null) setMenuLigne(null);
      else if (etat.vue !== 'liste') fermerSousVueRef.current(false);
      else return;
      evenement.preventDefault();
    };
    window.addEventListener('vontar-back-module', surRetour);
    return () => window.removeEventListener('vontar-back-module', surRetour);
  }, []);

  const basculerTout = () => {
    const tous = visibles.length > 0 && visibles.every((fiche) => selection.has(idDe(fiche)));
    setSelection(tous ? new Set() : new Set(visibles.map(idDe)));
  };
  const basculerUne = (id: string) =>
    setSelection((actuelle) => {
      const suivante = new Set(actuelle);
      if (suivante.has(id)) suivante.delete(id);
      else suivante.add(id);
      return suivante;
    });
  const trier = (colonne: string) => {
    const suivant = basculerTri(tri, colonne);
    setTriColonne(suivant.colonne);
    setTriSens(suivant.sens);
  };

  const ficheMenu = menuLigne !== null ? fiches.find((fiche) => idDe(fiche) === menuLigne) : undefined;
  const titreSousVue =
    vue === 'formulaire' ? `${idEdite ? 'Modifier' : 'Nouveau'} · ${config.objetCentral}` : `Fiche · ${config.objetCentral}`;

  return (
    <section className="vontar-espace" data-testid={`espace-${config.id}`}>
      <header className="vontar-espace-entete">
        <div className="vontar-espace-titre">
          <span className="vontar-espace-icone">
            <Icone nom={config.icone} taille={22} />
          </span>
          <div>
            <h2>{config.nom}</h2>
            <p className="vontar-espace-compte" data-testid={`compte-liste-${config.id}`}>
              {ligneCompte(visibles, permissions.peutEcrire)}
            </p>
          </div>
        </div>
        {vue !== 'liste' ? (
          <button type="button" className="vontar-btn vontar-sur-bureau" data-testid="btn-retour-liste" onClick={() => fermerSousVue(false)}>
            <Icone nom="chevron-gauche" taille={18} />
            Retour à la liste
          </button>
        ) : null}
      </header>

      <CarteMessage
        texte={message.texte}
        genre={message.genre}
        testId="message-info-module"
        onFermer={() => setMessage({ texte: '', genre: 'info' })}
      />

      {vue !== 'liste' ? (
        <div className="vontar-barre-sous-vue" data-testid="barre-contextuelle-module">
          <button type="button" className="vontar-btn vontar-btn-discret" data-testid="btn-retour-vue-module" onClick={() => fermerSousVue(false)}>
            <Icone nom="chevron-gauche" taille={18} />
            Retour
          </button>
          <strong>{titreSousVue}</strong>
          <button type="button" className="vontar-btn vontar-btn-discret" data-testid="btn-fermer-vue-module" onClick={() => fermerSousVue(false)}>
            {vue === 'formulaire' ? 'Annuler' : 'Fermer'}
          </button>
        </div>
      ) : null}

      {vue === 'liste' ? (
        <>
          <div className="vontar-barre-liste">
            <input
              type="search"
              className="vontar-input vontar-recherche"
              data-testid={`recherche-${config.id}`}
              aria-label={`Rechercher dans ${config.nom}`}
              placeholder="Rechercher…"
              value={recherche}
              onChange={(e) => setRecherche(e.target.value)}
            />
            {statut?.options && statut.options.length > 0 ? (
              <select
                className="vontar-input vontar-filtre"
                data-testid={`filtre-${config.id}`}
                aria-label="Filtrer par statut"
                value={filtreStatut}
                onChange={(e) => setFiltreStatut(e.target.value)}
              >
                <option value={TOUS}>Tous</option>
                {statut.options.map((option) => (
                  <option key={option} value={option}>
                    {option}
                  </option>
                ))}
              </select>
            ) : null}
            {permissions.peutEcrire ? (
              <button
                type="button"
                className="vontar-btn vontar-btn-primaire vontar-btn-add"
                data-testid={`ajouter-${config.id}`}
                aria-label={`Ajouter ${config.objetCentral}`}
                title={`Ajouter ${config.objetCentral}`}
                onClick={nouvelleFiche}
              >
                +
              </button>
            ) : null}
          </div>

          {selection.size > 0 ? (
            <div className="vontar-barre-selection" data-testid={`barre-selection-${config.id}`}>
              <span>{selection.size} sélectionné(s)</span>
              {permissions.peutSupprimer ? (
                <button
                  type="button"
                  className="vontar-btn vontar-btn-destructif"
                  data-testid={`supprimer-selection-${config.id}`}
                  onClick={() => demanderSuppression([...selection], `${selection.size} élément(s) sélectionné(s)`)}
                >
                  Supprimer ({selection.size})
                </button>
              ) : null}
            </div>
          ) : null}

          {indicateurs.length > 0 ? (
            <div className="vontar-indicateurs" data-testid={`indicateurs-${config.id}`}>
              {indicateurs.map((carte) => (
                <div key={carte.libelle} className="vontar-carte vontar-indicateur">
                  <span className="vontar-indicateur-libelle">{carte.libelle}</span>
                  <strong className="vontar-indicateur-valeur">{carte.valeur}</strong>
                </div>
              ))}
            </div>
          ) : null}

          {chargement && fiches.length === 0 ? (
            <div className="vontar-carte vontar-etat-liste">Chargement des données locales...</div>
          ) : fiches.length === 0 ? (
            <div className="vontar-carte vontar-etat-liste" data-testid={`liste-vide-${config.id}`}>
              <p>Aucun élément enregistré dans {config.nom}.</p>
              {permissions.peutEcrire ? (
                <button type="button" className="vontar-btn vontar-btn-primaire" data-testid={`creer-premier-${config.id}`} onClick={nouvelleFiche}>
                  <Icone nom="ajouter" taille={18} />
                  Créer le premier élément
                </button>
              ) : null}
            </div>
          ) : visibles.length === 0 ? (
            <div className="vontar-carte vontar-etat-liste" data-testid={`aucun-resultat-${config.id}`}>
              <p>Aucun résultat ne correspond à votre recherche ou à vos filtres.</p>
              <button
                type="button"
                className="vontar-btn"
                data-testid={`effacer-filtres-${config.id}`}
                onClick={() => {
                  setRecherche('');
                  setFiltreStatut(TOUS);
                }}
              >
                Effacer les filtres
              </button>
            </div>
          ) : p.telephone ? (
            <div className="vontar-carte vontar-carte-table">
              <TableauTelephone
                config={config}
                visibles={visibles}
                devise={devise}
                tri={tri}
                selection={selection}
                menuOuvert={menuLigne}
                onTrier={trier}
                onBasculerTout={basculerTout}
                onBasculer={basculerUne}
                onOuvrir={ouvrirFiche}
                onMenu={(id) => setMenuLigne((actuel) => (actuel === id ? null : id))}
              />
            </div>
          ) : (
            <div className="vontar-carte vontar-carte-table">
              <TableauFiches
                config={config}
                visibles={visibles}
                devise={devise}
                tri={tri}
                selection={selection}
                peutEcrire={permissions.peutEcrire}
                onTrier={trier}
                onBasculerTout={basculerTout}
                onBasculer={basculerUne}
                onOuvrir={ouvrirFiche}
                onModifier={modifierFiche}
              />
            </div>
          )}
        </>
      ) : null}

      {vue === 'fiche' && courante ? (
        <VueFiche
          config={config}
          fiche={courante}
          devise={devise}
          peutEcrire={permissions.peutEcrire}
          peutSupprimer={permissions.peutSupprimer}
          onModifier={() => modifierFiche(courante)}
          onSupprimer={() => demanderSuppression([idDe(courante)], `cette fiche (${config.objetCentral})`)}
        />
      ) : null}

      {vue === 'formulaire' ? (
        <FormulaireFiche
          config={config}
          valeurs={valeursForm}
          erreurs={erreursForm}
          devise={devise}
          edition={idEdite !== null}
          modeFormation={modeFormation}
          tablesReferences={tablesReferences}
          onChange={changer}
          onSoumettre={() => void enregistrer()}
          onAnnuler={() => fermerSousVue(false)}
          onEntrainer={() => p.onEntrainerFormulaire(config.id)}
          onCreationRapide={permissions.peutEcrire ? ouvrirCreationRapide : undefined}
        />
      ) : null}

      {creationRapide ? (
        <CreationRapide
          cible={creationRapide.cible}
          valeurs={creationRapide.valeurs}
          erreur={creationRapide.erreur}
          devise={devise}
          enCours={creationEnCours}
          onChange={(cle, valeur) =>
            setCreationRapide((etat) => (etat ? { ...etat, valeurs: { ...etat.valeurs, [cle]: valeur } } : etat))
          }
          onAnnuler={() => setCreationRapide(null)}
          onCreer={() => void creerRapidement()}
        />
      ) : null}

      {ficheMenu ? (
        <MenuActionsLigne
          config={config}
          fiche={ficheMenu}
          peutEcrire={permissions.peutEcrire}
          peutSupprimer={permissions.peutSupprimer}
          onFermer={() => setMenuLigne(null)}
          onOuvrir={() => ouvrirFiche(ficheMenu)}
          onModifier={() => modifierFiche(ficheMenu)}
          onSupprimer={() => demanderSuppression([idDe(ficheMenu)], cleAffichage(ficheMenu))}
        />
      ) : null}

      {demandeSuppression ? (
        <ModaleSuppression
          libelle={demandeSuppression.libelle}
          enCours={suppressionEnCours}
          onAnnuler={() => setDemandeSuppression(null)}
          onConfirmer={() => void confirmerSuppression()}
        />
      ) : null}

      {protectionOuverte ? (
        <ModaleModificationsNonEnregistrees
          contexte="formulaire"
          onContinuer={() => setProtectionOuverte(false)}
          onQuitter={() => fermerSousVue(true)}
          onEnregistrer={() => void enregistrer()}
        />
      ) : null}
    </section>
  );
}
