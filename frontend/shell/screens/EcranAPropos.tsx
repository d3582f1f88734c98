import { APPLICATION, EDITEUR } from '../../model/application';
import './EcranAPropos.css';

/** The application's name, version and purpose, and the publisher's card. */
export function EcranAPropos() {
  return (
    <section className="vontar-carte vontar-apropos" data-testid="ecran-apropos">
      <div className="vontar-apropos-entete">
        <img className="vontar-apropos-logo" src="./favicon.svg" width={58} height={58} alt={`Logo DOD ${APPLICATION.titre}`} />
        <span className="vontar-apropos-marque">
          <img src="./medias/logos/vontar-logo.svg" width={120} height={32} alt="Logo officiel VONTAR" />
        </span>
        <div>
          <h2>À propos — {APPLICATION.titre}</h2>
          <p className="vontar-apropos-version" data-testid="apropos-version">
            Version publique {APPLICATION.version}
          </p>
        </div>
      </div>

      <p className="vontar-apropos-finalite">{APPLICATION.finalite}</p>
      <p>
        <strong>Version publique :</strong> {APPLICATION.version}
        <br />
        <strong>Assistance officielle VONTAR (WhatsApp) :</strong> {APPLICATION.assistanceWhatsApp}
      </p>

      <hr className="vontar-apropos-filet" />

      <div className="vontar-carte vontar-apropos-editeur" data-testid="apropos-editeur">
        <h3>Éditeur officiel</h3>
        <p className="vontar-apropos-slogan">
          <em>{EDITEUR.slogan}</em>
        </p>
        {/* Shown as text: the window must never leave the application for a web page. */}
        <p className="vontar-apropos-site">
          Site de l'éditeur : <span data-testid="apropos-site">{APPLICATION.siteEditeur}</span>
        </p>
        <div className="vontar-apropos-signature">
          <p className="vontar-apropos-pour">POUR VONTAR</p>
          <p className="vontar-apropos-titre-signataire">{EDITEUR.titreSignataire}</p>
          <div className="vontar-apropos-visas">
            <Signature />
            <Sceau />
          </div>
          <span className="vontar-apropos-trait" aria-hidden="true" />
          <p className="vontar-apropos-nom-signataire">{EDITEUR.nomSignataire}</p>
        </div>
      </div>
    </section>
  );
}

/** The signatory's handwritten mark, drawn here so the screen needs no image file. */
function Signature() {
  return (
    <svg
      className="vontar-apropos-paraphe"
      viewBox="0 0 160 64"
      width={140}
      height={56}
      role="img"
      aria-label="Signature du Directeur général"
    >
      <path
        d="M8 44c10-22 22-34 28-30s-10 32-4 34 18-30 26-28-6 26 2 26 14-20 22-20 2 16 10 16 18-14 28-18M52 52c20-4 60-8 96-6"
        fill="none"
        stroke="currentColor"
        strokeWidth="2.4"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </svg>
  );
}

/** The maker's circular seal. */
function Sceau() {
  return (
    <svg className="vontar-apropos-sceau" viewBox="0 0 100 100" width={84} height={84} role="img" aria-label="Sceau de VONTAR">
      <defs>
        <path id="vontar-sceau-arc" d="M50 50m-35 0a35 35 0 1 1 70 0a35 35 0 1 1 -70 0" />
      </defs>
      <circle cx="50" cy="50" r="46" fill="none" stroke="currentColor" strokeWidth="3" />
      <circle cx="50" cy="50" r="25" fill="none" stroke="currentColor" strokeWidth="1.5" />
      <text fontSize="9.5" fontWeight="700" letterSpacing="1.2" fill="currentColor">
        <textPath href="#vontar-sceau-arc">VONTAR · ÉDITEUR OFFICIEL · CONGO · </textPath>
      </text>
      <text x="50" y="55" textAnchor="middle" fontSize="14" fontWeight="800" fill="currentColor">
        V
      </text>
    </svg>
  );
}
