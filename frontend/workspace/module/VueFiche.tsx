import type { DefinitionModule, Valeurs } from '../../model/types';
import { infosLibelle } from '../display/infosLibelle';
import { formaterMontant } from '../../model/formaterMontant';
import { estMontantAffiche } from '../../model/estMontantAffiche';
import { classeBadgeStatut } from '../display/couleurStatut';
import { texteValeur } from './ValeurAffichee';
import { champStatut } from './listeVisible';

const LONGUEUR_PLEINE_LIGNE = 26;

/** One record in full: every field under its short label. */
export function VueFiche({
  config,
  fiche,
  devise,
  peutEcrire,
  peutSupprimer,
  onModifier,
  onSupprimer,
}: {
  config: DefinitionModule;
  fiche: Valeurs;
  devise: string;
  peutEcrire: boolean;
  peutSupprimer: boolean;
  onModifier: () => void;
  onSupprimer: () => void;
}) {
  const premiere = config.colonnes[0];
  const nom = (premiere !== undefined ? texteValeur(fiche[premiere]) : '') || String(fiche['id'] ?? '').slice(0, 8);
  const statut = champStatut(config);
  const valeurStatut = statut ? texteValeur(fiche[statut.cle]) : '';
  return (
    <section className="vontar-carte vontar-fiche" data-testid={`fiche-${config.id}`}>
      <div className="vontar-fiche-entete">
        <div>
          <h3>
            Fiche {config.objetCentral} — {nom}
          </h3>
          <p className="vontar-fiche-version">Version {texteValeur(fiche['version_enregistrement']) || '1'}</p>
        </div>
        {valeurStatut ? <span className={classeBadgeStatut(valeurStatut)}>{valeurStatut}</span> : null}
      </div>
      <dl className="vontar-fiche-grille">
        {config.champs.map((champ) => {
          const valeur = fiche[champ.cle];
          const vide = valeur === undefined || valeur === null || valeur === '';
          const texte = vide ? '—' : estMontantAffiche(champ) ? formaterMontant(valeur, devise) : texteValeur(valeur);
          const large = champ.type === 'textarea' || texte.length > LONGUEUR_PLEINE_LIGNE;
          return (
            <div key={champ.cle} className={`vontar-fiche-entree${large ? ' vontar-fiche-large' : ''}`}>
              <dt>{infosLibelle(champ, devise).label}</dt>
              <dd>{champ.type === 'statut' && !vide ? <span className={classeBadgeStatut(texte)}>{texte}</span> : texte}</dd>
            </div>
          );
        })}
      </dl>
      <div className="vontar-fiche-actions vontar-no-print">
        {peutSupprimer ? (
          <button
            type="button"
            className="vontar-btn vontar-btn-destructif"
            data-testid={`supprimer-fiche-${config.id}`}
            onClick={onSupprimer}
          >
            Supprimer
          </button>
        ) : null}
        {peutEcrire ? (
          <button
            type="button"
            className="vontar-btn vontar-btn-primaire"
            data-testid={`modifier-fiche-${config.id}`}
            onClick={onModifier}
          >
            Modifier
          </button>
        ) : null}
      </div>
    </section>
  );
}
