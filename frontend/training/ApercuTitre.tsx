import { Modale } from '../ui/Modale';
import type { DemandeTitre } from './demandeTitre';
import { CACHET_EDITEUR, LOGO_VONTAR, SIGNATURE_EDITEUR } from './imagesEditeur';
import { attestationApercu, EDITEUR_TITRE, faitA, intituleTitre, MARQUE } from './texteTitre';

/** The on-screen rendering of a certificate or of the diploma, with its PDF button. */
export function ApercuTitre({
  demande,
  enCours,
  onFermer,
  onTelecharger,
}: {
  demande: DemandeTitre;
  enCours: boolean;
  onFermer: () => void;
  onTelecharger: () => void;
}) {
  const diplome = demande.typeTitre === 'diplome';
  return (
    <Modale libelle="Titre officiel VONTAR" testId="apercu-titre">
      <div className="vontar-titre-entete-modale">
        <h2>{diplome ? 'Diplôme officiel VONTAR' : 'Certificat de réussite VONTAR'}</h2>
        <button type="button" className="vontar-btn vontar-btn-discret" onClick={onFermer} data-testid="fermer-apercu-titre">
          Fermer
        </button>
      </div>
      <div className="vontar-titre-feuille" data-testid="feuille-titre">
        <div className="vontar-titre-bande" aria-hidden="true" />
        <div className="vontar-titre-entete">
          <div className="vontar-titre-marque">
            <strong>{MARQUE}</strong>
            <em>{EDITEUR_TITRE.slogan}</em>
            <span>WhatsApp officiel : {EDITEUR_TITRE.whatsApp}</span>
          </div>
          <img className="vontar-titre-logo" src={LOGO_VONTAR} alt="Logo officiel VONTAR" />
          <div className="vontar-titre-references">
            <strong>Réf. : {demande.reference}</strong>
            <span>Réussite : {demande.dateReussite}</span>
            <span>Délivré le : {demande.dateDelivrance}</span>
          </div>
        </div>
        <div className="vontar-titre-filet" aria-hidden="true" />
        <h3 className="vontar-titre-intitule">{intituleTitre(demande)}</h3>
        <p className="vontar-titre-decerne">Décerné à</p>
        <p className="vontar-titre-apprenant" data-testid="apercu-apprenant">
          {demande.apprenant}
        </p>
        <p className="vontar-titre-attestation">{attestationApercu(demande)}</p>
        <div className="vontar-titre-signature">
          <span className="vontar-titre-fait">{faitA(demande)}</span>
          <strong className="vontar-titre-pour">POUR {MARQUE}</strong>
          <strong>{EDITEUR_TITRE.titreSignataire}</strong>
          <div className="vontar-titre-visas">
            <img src={SIGNATURE_EDITEUR} alt="Signature" className="vontar-titre-paraphe" />
            <img src={CACHET_EDITEUR} alt="Cachet VONTAR" className="vontar-titre-cachet" />
          </div>
          <span className="vontar-titre-trait" aria-hidden="true" />
          <strong className="vontar-titre-signataire">{EDITEUR_TITRE.nomSignataire}</strong>
        </div>
      </div>
      <div className="vontar-modal-actions">
        <button
          type="button"
          className="vontar-btn vontar-btn-primaire"
          disabled={enCours}
          onClick={onTelecharger}
          data-testid="telecharger-titre-pdf"
        >
          Télécharger en PDF officiel
        </button>
      </div>
    </Modale>
  );
}
