/** The owner's check of an invitation code a collaborator reads out or sends back. */
import { nettoyerPin } from '../../accounts/texteProgressionPin';
import { useId, useState, type FormEvent } from 'react';
import { Icone } from '../../ui/Icone';

export function FormulaireVerificationCode({ onValider }: { onValider: (code: string) => Promise<boolean> }) {
  const ids = useId();
  const [code, setCode] = useState('');
  const [occupe, setOccupe] = useState(false);

  async function soumettre(evenement: FormEvent<HTMLFormElement>) {
    evenement.preventDefault();
    if (occupe) return;
    setOccupe(true);
    try {
      if (await onValider(code)) setCode('');
    } finally {
      setOccupe(false);
    }
  }

  return (
    <form className="vontar-carte vontar-equipe-carte" onSubmit={soumettre} noValidate aria-labelledby={`${ids}-titre`}>
      <h2 id={`${ids}-titre`}>Vérifier un code d'invitation (15 minutes)</h2>
      <div className="vontar-equipe-ligne">
        <input
          className="vontar-input vontar-equipe-champ-code"
          data-testid="input-rejoindre-code"
          aria-label="Code d'invitation à vérifier"
          inputMode="numeric"
          pattern="[0-9]*"
          maxLength={6}
          autoComplete="off"
          placeholder="Code à 6 chiffres"
          value={code}
          onChange={(e) => setCode(nettoyerPin(e.target.value))}
        />
        <button type="submit" className="vontar-btn vontar-btn-primaire" data-testid="btn-valider-code" disabled={occupe}>
          <Icone nom="check" />
          Valider l'invitation
        </button>
      </div>
    </form>
  );
}
