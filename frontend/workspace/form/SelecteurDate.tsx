import { useEffect, useRef, useState } from 'react';
import { dateDuJour, isoVersDate, masquerDate, segmentDate, validerDate, verifierDateEnCours } from '../../model/validerDate';
import { Icone } from '../../ui/Icone';
import { attributsBoiteChamp } from './attributsBoiteChamp';
import { BoiteChamp } from './BoiteChamp';

const MOIS = [
  'Janvier',
  'Février',
  'Mars',
  'Avril',
  'Mai',
  'Juin',
  'Juillet',
  'Août',
  'Septembre',
  'Octobre',
  'Novembre',
  'Décembre',
];
const JOURS = ['Lu', 'Ma', 'Me', 'Je', 'Ve', 'Sa', 'Di'];
const ANNEE_MIN = 1920;
const ANNEE_MAX = 2050;
const ANNEES = Array.from({ length: ANNEE_MAX - ANNEE_MIN + 1 }, (_, i) => ANNEE_MIN + i);
const DOUBLE_TOUCHER_MS = 320;

function deux(n: number): string {
  return String(n).padStart(2, '0');
}

/** Day, month (0-11) and year of a valid "JJ/MM/AAAA", else null. */
function partiesDate(texte: string): { jour: number; mois: number; annee: number } | null {
  const resultat = validerDate(texte);
  if (!resultat.valide || !resultat.iso) return null;
  const [annee, mois, jour] = resultat.iso.split('-').map(Number);
  return { jour: jour!, mois: mois! - 1, annee: annee! };
}

function borner(annee: number): number {
  return Math.min(ANNEE_MAX, Math.max(ANNEE_MIN, annee));
}

export interface ProprietesSelecteurDate {
  id: string;
  /** The field key, which names the box for the style sheet and the tests. */
  cle?: string;
  libelle: string;
  /** Label shown above the input (the short label). */
  libelleCourt: string;
  /** The whole label, read out for the input when the box cuts the short one. */
  nomAccessible?: string;
  titre: string;
  valeur: string;
  obligatoire: boolean;
  erreurExterne?: string;
  ratioPct?: number;
  profilLargeur?: string;
  ligneIndex?: number;
  mobCol?: string;
  onChange: (valeur: string) => void;
}

/**
 * A date typed as JJ/MM/AAAA with a month calendar one button away, and the platform's own
 * picker behind "Système".
 */
export function SelecteurDate(p: ProprietesSelecteurDate) {
  const { id, valeur, obligatoire, onChange } = p;
  const [erreurPropre, setErreurPropre] = useState<string | null>(null);
  const [ouvert, setOuvert] = useState(false);
  const [moisAffiche, setMoisAffiche] = useState(0);
  const [anneeAffichee, setAnneeAffichee] = useState(2026);
  const boite = useRef<HTMLDivElement>(null);
  const natif = useRef<HTMLInputElement>(null);
  const dernierToucher = useRef(0);

  // The panel closes on the shell's back handling, on Escape and on a press outside.
  useEffect(() => {
    if (!ouvert) return;
    const fermer = () => setOuvert(false);
    const surTouche = (evenement: KeyboardEvent) => {
      if (evenement.key !== 'Escape') return;
      evenement.stopPropagation();
      setOuvert(false);
    };
    const surPression = (evenement: MouseEvent) => {
      if (boite.current && !boite.current.contains(evenement.target as Node)) setOuvert(false);
    };
    window.addEventListener('vontar-back-cal', fermer);
    window.addEventListener('keydown', surTouche, true);
    document.addEventListener('mousedown', surPression);
    return () => {
      window.removeEventListener('vontar-back-cal', fermer);
      window.removeEventListener('keydown', surTouche, true);
      document.removeEventListener('mousedown', surPression);
    };
  }, [ouvert]);

  const basculer = () => {
    const actuelle = partiesDate(valeur);
    if (natif.current)
      natif.current.value = actuelle ? `${actuelle.annee}-${deux(actuelle.mois + 1)}-${deux(actuelle.jour)}` : '';
    const reference = actuelle ?? { mois: new Date().getMonth(), annee: new Date().getFullYear() };
    setMoisAffiche(reference.mois);
    setAnneeAffichee(borner(reference.annee));
    setOuvert((etat) => !etat);
  };

  const choisirJour = (jour: number) => {
    const texte = `${deux(jour)}/${deux(moisAffiche + 1)}/${anneeAffichee}`;
    onChange(texte);
    const resultat = validerDate(texte);
    setErreurPropre(resultat.valide ? null : (resultat.erreur ?? null));
    if (natif.current && resultat.iso) natif.current.value = resultat.iso;
    setOuvert(false);
  };

  const ouvrirSysteme = () => {
    const cible = natif.current;
    if (!cible) return;
    try {
      if (typeof cible.showPicker === 'function') cible.showPicker();
      else cible.click();
    } catch {
      cible.click();
    }
  };

  const selectionnerSegment = (champ: HTMLInputElement) => {
    const segment = segmentDate(champ.selectionStart ?? 0);
    champ.setSelectionRange(segment.debut, segment.fin);
  };

  const actuelle = partiesDate(valeur);
  const decalage = (new Date(anneeAffichee, moisAffiche, 1).getDay() + 6) % 7;
  const nombreJours = new Date(anneeAffichee, moisAffiche + 1, 0).getDate();
  const erreurAffichee = erreurPropre ?? p.erreurExterne;
  const erreurBoite = erreurAffichee ? { texte: erreurAffichee, testId: `erreur-date-${id}` } : undefined;
  const place = { pourcentage: p.ratioPct, profil: p.profilLargeur, ligneIndex: p.ligneIndex, colonneTelephone: p.mobCol };

  return (
    <BoiteChamp
      ref={boite}
      attributs={attributsBoiteChamp(p.cle, place, { court: true, date: true })}
      pour={id}
      libelle={p.libelleCourt}
      obligatoire={obligatoire}
      titreLibelle={p.titre}
      erreur={erreurBoite}
    >
      <div className="vontar-date-boite">
        <input
          id={id}
          className="vontar-input"
          data-testid={`champ-${id}`}
          data-date-fr="1"
          inputMode="numeric"
          maxLength={10}
          autoComplete="off"
          placeholder="JJ/MM/AAAA"
          aria-label={p.nomAccessible}
          aria-required={obligatoire || undefined}
          aria-invalid={erreurAffichee ? true : undefined}
          value={valeur}
          onChange={(e) => {
            const masque = masquerDate(e.target.value);
            onChange(masque);
            const verification = verifierDateEnCours(masque, obligatoire);
            setErreurPropre(verification.valide ? null : (verification.erreur ?? null));
          }}
          onBlur={() => {
            if (valeur.trim() === '') {
              setErreurPropre(obligatoire ? 'La date est obligatoire (format JJ/MM/AAAA).' : null);
              return;
            }
            const resultat = validerDate(valeur);
            setErreurPropre(resultat.valide ? null : (resultat.erreur ?? null));
          }}
          onDoubleClick={(e) => selectionnerSegment(e.currentTarget)}
          onTouchEnd={(e) => {
            const maintenant = Date.now();
            const champ = e.currentTarget;
            if (maintenant - dernierToucher.current <= DOUBLE_TOUCHER_MS) {
              requestAnimationFrame(() => selectionnerSegment(champ));
              dernierToucher.current = 0;
            } else {
              dernierToucher.current = maintenant;
            }
          }}
        />
        <button
          type="button"
          className="vontar-btn vontar-btn-icone vontar-btn-calendrier"
          data-testid={`calendrier-${id}`}
          title="Choisir dans le calendrier (sélection directe année / décennie)"
          aria-label={`Ouvrir le calendrier pour ${p.libelle}`}
          aria-expanded={ouvert}
          onClick={basculer}
        >
          <Icone nom="calendrier" taille={18} />
        </button>
        <input
          ref={natif}
          type="date"
          className="vontar-date-natif"
          data-testid={`datepicker-${id}`}
          tabIndex={-1}
          aria-hidden="true"
          onChange={(e) => {
            if (!e.target.value) return;
            const texte = isoVersDate(e.target.value);
            const resultat = validerDate(texte);
            setErreurPropre(resultat.valide ? null : (resultat.erreur ?? null));
            onChange(texte);
            setOuvert(false);
          }}
        />
      </div>
      {ouvert ? (
        <div
          className="vontar-cal-popover"
          role="dialog"
          aria-label={`Calendrier ${p.libelle}`}
          data-testid={`calendrier-popover-${id}`}
        >
          <div className="vontar-cal-nav">
            <button
              type="button"
              className="vontar-btn vontar-btn-petit"
              title="Reculer de 10 ans"
              data-testid={`cal-decennie-moins-${id}`}
              onClick={() => setAnneeAffichee((a) => borner(a - 10))}
            >
              -10a
            </button>
            <select
              className="vontar-input"
              aria-label="Mois"
              data-testid={`cal-mois-${id}`}
              value={moisAffiche}
              onChange={(e) => setMoisAffiche(Number(e.target.value))}
            >
              {MOIS.map((nom, index) => (
                <option key={nom} value={index}>
                  {nom}
                </option>
              ))}
            </select>
            <select
              className="vontar-input"
              aria-label="Année"
              data-testid={`cal-annee-${id}`}
              value={anneeAffichee}
              onChange={(e) => setAnneeAffichee(Number(e.target.value))}
            >
              {ANNEES.map((annee) => (
                <option key={annee} value={annee}>
                  {annee}
                </option>
              ))}
            </select>
            <button
              type="button"
              className="vontar-btn vontar-btn-petit"
              title="Avancer de 10 ans"
              data-testid={`cal-decennie-plus-${id}`}
              onClick={() => setAnneeAffichee((a) => borner(a + 10))}
            >
              +10a
            </button>
          </div>
          <div className="vontar-cal-grille">
            {JOURS.map((jour) => (
              <span key={jour} className="vontar-cal-entete">
                {jour}
              </span>
            ))}
            {Array.from({ length: decalage }, (_, i) => (
              <span key={`vide-${i}`} />
            ))}
            {Array.from({ length: nombreJours }, (_, i) => i + 1).map((jour) => {
              const actif =
                actuelle !== null && actuelle.jour === jour && actuelle.mois === moisAffiche && actuelle.annee === anneeAffichee;
              return (
                <button
                  key={jour}
                  type="button"
                  className={`vontar-cal-jour${actif ? ' actif' : ''}`}
                  onClick={() => choisirJour(jour)}
                >
                  {jour}
                </button>
              );
            })}
          </div>
          <div className="vontar-cal-pied">
            <button
              type="button"
              className="vontar-btn vontar-btn-petit"
              onClick={() => {
                onChange(dateDuJour());
                setErreurPropre(null);
                setOuvert(false);
              }}
            >
              Aujourd'hui
            </button>
            <button type="button" className="vontar-btn vontar-btn-petit" title="Sélecteur système" onClick={ouvrirSysteme}>
              Système
            </button>
            <button type="button" className="vontar-btn vontar-btn-petit" onClick={() => setOuvert(false)}>
              Fermer
            </button>
          </div>
        </div>
      ) : null}
    </BoiteChamp>
  );
}
