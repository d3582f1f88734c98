/**
 * The collaborator creation form. Name, identifiant, password and PIN are emptied after a
 * success; role, WhatsApp number and Wi-Fi name stay for the next collaborator. A refusal
 * leaves every field as typed.
 */
import { nettoyerPin } from '../../accounts/texteProgressionPin';
import { useId, useState, type FormEvent } from 'react';
import { OPTIONS_ROLE_COLLABORATEUR, type DemandeCollaborateur, type RoleCollaborateur } from '../../accounts/creerCollaborateur';
import { Icone } from '../../ui/Icone';

export function CarteCreationCollaborateur({
  prefixeTelephone,
  nomWifi,
  onNomWifi,
  onCreer,
}: {
  prefixeTelephone: string;
  nomWifi: string;
  onNomWifi: (nom: string) => void;
  /** Resolves true once the collaborator exists. */
  onCreer: (demande: DemandeCollaborateur) => Promise<boolean>;
}) {
  const ids = useId();
  const [nomComplet, setNomComplet] = useState('');
  const [identifiant, setIdentifiant] = useState('');
  const [motDePasse, setMotDePasse] = useState('');
  const [pin, setPin] = useState('');
  const [role, setRole] = useState<RoleCollaborateur>('operateur');
  const [telephone, setTelephone] = useState(prefixeTelephone);
  const [occupe, setOccupe] = useState(false);

  async function soumettre(evenement: FormEvent<HTMLFormElement>) {
    evenement.preventDefault();
    if (occupe) return;
    setOccupe(true);
    try {
      const cree = await onCreer({ nomComplet, identifiant, motDePasse, pin, role, telephoneWhatsapp: telephone });
      if (cree) {
        setNomComplet('');
        setIdentifiant('');
        setMotDePasse('');
        setPin('');
      }
    } finally {
      setOccupe(false);
    }
  }

  const id = (nom: string) => `${ids}-${nom}`;
  return (
    <form className="vontar-carte vontar-equipe-carte" onSubmit={soumettre} noValidate aria-labelledby={id('titre')}>
      <h2 id={id('titre')}>Créer un collaborateur &amp; générer son invitation (15 min)</h2>
      <div className="vontar-equipe-grille">
        <div className="vontar-champ">
          <label htmlFor={id('nom')}>Nom complet *</label>
          <input
            id={id('nom')}
            className="vontar-input"
            data-testid="collab-nom"
            autoComplete="off"
            value={nomComplet}
            onChange={(e) => setNomComplet(e.target.value)}
          />
        </div>
        <div className="vontar-champ">
          <label htmlFor={id('id')}>Identifiant *</label>
          <input
            id={id('id')}
            className="vontar-input"
            data-testid="collab-id"
            autoComplete="off"
            autoCapitalize="none"
            autoCorrect="off"
            spellCheck={false}
            value={identifiant}
            onChange={(e) => setIdentifiant(e.target.value)}
          />
        </div>
        <div className="vontar-champ">
          <label htmlFor={id('mdp')}>Mot de passe *</label>
          <input
            id={id('mdp')}
            className="vontar-input"
            data-testid="collab-mdp"
            type="password"
            autoComplete="new-password"
            placeholder="6 caractères min."
            value={motDePasse}
            onChange={(e) => setMotDePasse(e.target.value)}
          />
        </div>
        <div className="vontar-champ">
          <label htmlFor={id('pin')}>PIN (6 chiffres) *</label>
          <input
            id={id('pin')}
            className="vontar-input"
            data-testid="collab-pin"
            type="password"
            inputMode="numeric"
            pattern="[0-9]*"
            maxLength={6}
            autoComplete="off"
            value={pin}
            onChange={(e) => setPin(nettoyerPin(e.target.value))}
          />
        </div>
        <div className="vontar-champ vontar-equipe-champ-large">
          <label htmlFor={id('role')}>Rôle</label>
          <select
            id={id('role')}
            className="vontar-input"
            data-testid="collab-role"
            value={role}
            onChange={(e) => setRole(e.target.value as RoleCollaborateur)}
          >
            {OPTIONS_ROLE_COLLABORATEUR.map(([valeur, texte]) => (
              <option key={valeur} value={valeur}>
                {texte}
              </option>
            ))}
          </select>
        </div>
        <div className="vontar-champ">
          <label htmlFor={id('whatsapp')}>N° WhatsApp</label>
          <input
            id={id('whatsapp')}
            className="vontar-input"
            data-testid="collab-whatsapp"
            type="tel"
            inputMode="tel"
            autoComplete="off"
            value={telephone}
            onChange={(e) => setTelephone(e.target.value)}
          />
        </div>
        <div className="vontar-champ">
          <label htmlFor={id('wifi')}>Nom Wi-Fi</label>
          <input
            id={id('wifi')}
            className="vontar-input"
            data-testid="collab-wifi"
            autoComplete="off"
            value={nomWifi}
            onChange={(e) => onNomWifi(e.target.value)}
          />
        </div>
      </div>
      <div className="vontar-equipe-ligne">
        <button
          type="submit"
          className="vontar-btn vontar-btn-primaire"
          data-testid="btn-creer-collab"
          disabled={occupe}
          aria-busy={occupe || undefined}
        >
          <Icone nom="ajouter" />
          Créer collaborateur &amp; invitation 15 min
        </button>
      </div>
    </form>
  );
}
