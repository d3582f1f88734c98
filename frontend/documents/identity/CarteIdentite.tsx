import { useEffect, useState, type FormEvent } from 'react';
import { libelleOptionPays, PAYS, paysParCode } from '../../model/pays';
import { choisirPays } from './choisirPays';
import { enregistrerAvecMessage, type RappelEnregistrement, type RappelMessage } from './enregistrerAvecMessage';
import { identiteEditable, type IdentiteEditable, type Structure } from './Structure';
import { MESSAGE_STRUCTURE_ENREGISTREE } from './enregistrerStructure';
import './parametresDocuments.css';

/** Settings card: organisation name, country and currency, signature block and header mentions. */
export function CarteIdentite({
  structure,
  onEnregistre,
  onMessage,
}: {
  structure: Structure;
  onEnregistre: RappelEnregistrement;
  onMessage: RappelMessage;
}) {
  const [saisie, setSaisie] = useState<IdentiteEditable>(() => identiteEditable(structure));
  const [enCours, setEnCours] = useState(false);

  // A new identity from outside (another card, a save) replaces the typing only when one of
  // this card's own fields changed; toggling a visual elsewhere keeps what is being typed.
  const cleSource = JSON.stringify(identiteEditable(structure));
  useEffect(() => {
    setSaisie(JSON.parse(cleSource) as IdentiteEditable);
  }, [cleSource]);

  const modifier = (champ: keyof IdentiteEditable) => (valeur: string) => setSaisie((s) => ({ ...s, [champ]: valeur }));

  const choisir = (code: string) => setSaisie((s) => identiteEditable(choisirPays({ ...structure, ...s }, code)));

  const soumettre = async (evenement: FormEvent) => {
    evenement.preventDefault();
    if (enCours) return;
    setEnCours(true);
    await enregistrerAvecMessage(onEnregistre, onMessage, { ...structure, ...saisie }, MESSAGE_STRUCTURE_ENREGISTREE);
    setEnCours(false);
  };

  return (
    <section id="param-identite" className="vontar-carte vontar-param-carte" aria-labelledby="param-identite-titre">
      <h2 id="param-identite-titre">Identité de votre entreprise et documents A4</h2>
      <form className="vontar-param-grille" noValidate onSubmit={soumettre}>
        <div className="vontar-champ">
          <label htmlFor="param-nom-org">Entreprise *</label>
          <input
            id="param-nom-org"
            className="vontar-input"
            data-testid="param-nom-org"
            value={saisie.nomOrganisme}
            onChange={(e) => modifier('nomOrganisme')(e.target.value)}
          />
        </div>
        <div className="vontar-champ">
          <label htmlFor="param-pays">Pays &amp; devise</label>
          <select
            id="param-pays"
            className="vontar-input"
            data-testid="param-pays"
            value={paysParCode(saisie.paysCode).code}
            onChange={(e) => choisir(e.target.value)}
          >
            {PAYS.map((pays) => (
              <option key={pays.code} value={pays.code}>
                {libelleOptionPays(pays)}
              </option>
            ))}
          </select>
        </div>
        <div className="vontar-champ">
          <label htmlFor="param-ville">Ville signature</label>
          <input
            id="param-ville"
            className="vontar-input"
            data-testid="param-ville"
            value={saisie.villeSignature}
            onChange={(e) => modifier('villeSignature')(e.target.value)}
          />
        </div>
        <div className="vontar-champ">
          <label htmlFor="param-fonction">Fonction</label>
          <input
            id="param-fonction"
            className="vontar-input"
            data-testid="param-fonction"
            value={saisie.signataireFonction}
            onChange={(e) => modifier('signataireFonction')(e.target.value)}
          />
        </div>
        <div className="vontar-champ">
          <label htmlFor="param-signataire">Signataire</label>
          <input
            id="param-signataire"
            className="vontar-input"
            data-testid="param-signataire"
            value={saisie.signataireNom}
            onChange={(e) => modifier('signataireNom')(e.target.value)}
          />
        </div>
        <div className="vontar-champ vontar-param-pleine-largeur">
          <label htmlFor="param-mentions">Mentions en-tête A4</label>
          <textarea
            id="param-mentions"
            className="vontar-input"
            data-testid="param-mentions"
            rows={3}
            value={saisie.mentionsDroite}
            onChange={(e) => modifier('mentionsDroite')(e.target.value)}
          />
        </div>
        <div className="vontar-param-actions vontar-param-pleine-largeur">
          <button type="submit" className="vontar-btn vontar-btn-primaire" data-testid="btn-sauver-structure" disabled={enCours}>
            Enregistrer l'identité
          </button>
        </div>
      </form>
    </section>
  );
}
