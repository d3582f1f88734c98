import { SelecteurOrientation } from '../../documents/identity/SelecteurOrientation';
import type { Orientation } from '../../documents/identity/lireOrientation';
import type { DefinitionModule, Valeurs } from '../../model/types';
import { infosLibelle } from '../display/infosLibelle';
import { formaterMontant } from '../../model/formaterMontant';
import { estMontantAffiche } from '../../model/estMontantAffiche';
import { classeBadgeStatut } from '../display/couleurStatut';
import { texteValeur } from './ValeurAffichee';
import { champStatut } from './listeVisible';

const LONGUEUR_PLEINE_LIGNE = 26;

/**
 * One record in full: every field under its short label, then its actions. On the phone layout
 * the PDF button opens the preview, since a saved file is awkward to reach there.
 */
export function VueFiche({
  config,
  fiche,
  devise,
  peutEcrire,
  peutSupprimer,
  onModifier,
  onSupprimer,
  telephone,
  orientation,
  onOrientation,
  onWhatsApp,
  onApercu,
  onImprimer,
  onExporterPdf,
}: {
  config: DefinitionModule;
  fiche: Valeurs;
  devise: string;
  peutEcrire: boolean;
  peutSupprimer: boolean;
  onModifier: () => void;
  onSupprimer: () => void;
  telephone: boolean;
  orientation: Orientation;
  onOrientation: (orientation: Orientation) => void;
  onWhatsApp: () => void;
  onApercu: () => void;
  onImprimer: () => void;
  onExporterPdf: () => void;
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
          <button type="button" className="vontar-btn" data-testid={`modifier-fiche-${config.id}`} onClick={onModifier}>
            Modifier
          </button>
        ) : null}
        <button type="button" className="vontar-btn" data-testid={`whatsapp-${config.id}`} onClick={onWhatsApp}>
          WhatsApp
        </button>
        <SelecteurOrientation
          prefixeTestId={`orientation-fiche-${config.id}`}
          type="fiche"
          valeur={orientation}
          onChange={onOrientation}
          compact
        />
        <button type="button" className="vontar-btn" data-testid={`apercu-fiche-${config.id}`} onClick={onApercu}>
          Aperçu
        </button>
        <button type="button" className="vontar-btn" data-testid={`imprimer-${config.id}`} onClick={onImprimer}>
          Imprimer
        </button>
        <button
          type="button"
          className="vontar-btn vontar-btn-primaire"
          data-testid={`pdf-${config.id}`}
          onClick={telephone ? onApercu : onExporterPdf}
        >
          {telephone ? 'PDF interne' : 'Exporter PDF'}
        </button>
      </div>
    </section>
  );
}
