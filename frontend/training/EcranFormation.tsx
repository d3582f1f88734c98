import { useEffect, useRef, useState } from 'react';
import { APPLICATION } from '../model/application';
import type { DefinitionModule } from '../model/types';
import { dateDuJour } from '../model/validerDate';
import { texteErreur } from '../host/pontBureau';
import { CarteMessage, type GenreMessage } from '../ui/CarteMessage';
import { Icone } from '../ui/Icone';
import { ApercuTitre } from './ApercuTitre';
import { delivrerTitre } from './delivrerTitre';
import { demandeCertificat, demandeDiplome, type DemandeTitre } from './demandeTitre';
import { enregistrerEvaluation } from './enregistrerEvaluation';
import { EvaluationFormation } from './EvaluationFormation';
import { compterFichesFormation, lireResultats } from './lireProgression';
import { noterEvaluation, type Notation } from './noterEvaluation';
import { estReussi, SEUIL_REUSSITE, type ResultatModule } from './ProgressionFormation';
import { questionsModule } from './questionsModule';
import './EcranFormation.css';

const maintenantMs = (): number => Date.now();

/**
 * The training screen: one card per module with its practice and evaluation buttons, the
 * evaluation form, the certificates once passed and the diploma once every module is.
 */
export function EcranFormation({
  modules,
  apprenant,
  onDemarrerPratique,
}: {
  modules: readonly DefinitionModule[];
  apprenant: string;
  onDemarrerPratique: (moduleId: string) => void;
}) {
  const [resultats, setResultats] = useState<Record<string, ResultatModule>>({});
  const [fichesFormation, setFichesFormation] = useState<Record<string, number>>({});
  const [moduleEvalue, setModuleEvalue] = useState<string | null>(null);
  const [reponses, setReponses] = useState<Record<string, number>>({});
  const [message, setMessage] = useState<{ texte: string; genre: GenreMessage }>({ texte: '', genre: 'info' });
  const [titre, setTitre] = useState<DemandeTitre | null>(null);
  const [enCours, setEnCours] = useState(false);
  const derniereLecture = useRef(0);
  const refEvaluation = useRef<HTMLFormElement>(null);

  useEffect(() => {
    // A learner or catalogue change while a read runs: only the latest read is shown.
    const numero = ++derniereLecture.current;
    void Promise.all([lireResultats(apprenant), compterFichesFormation(modules)])
      .then(([lus, comptes]) => {
        if (numero !== derniereLecture.current) return;
        setResultats(lus);
        setFichesFormation(comptes);
      })
      .catch((erreur: unknown) => {
        if (numero === derniereLecture.current)
          setMessage({ texte: `Lecture de la progression impossible : ${texteErreur(erreur)}`, genre: 'erreur' });
      });
  }, [apprenant, modules]);

  // The form opens above the cards: bring it into view when a lower card opened it.
  useEffect(() => {
    if (moduleEvalue) refEvaluation.current?.scrollIntoView?.({ block: 'start' });
  }, [moduleEvalue]);

  const reussis = modules.filter((m) => estReussi(resultats[m.id])).length;
  const evalue = modules.find((m) => m.id === moduleEvalue);

  const fermerEvaluation = () => {
    setModuleEvalue(null);
    setReponses({});
  };

  const corriger = async () => {
    if (!evalue) return;
    const evaluation = { module: evalue, apprenant, reponses, aujourdhui: dateDuJour(), horlogeMs: maintenantMs() };
    // Answers missing: said at once, nothing is read or written.
    const controle = noterEvaluation({ ...evaluation, precedent: undefined });
    if (!controle.ok) {
      setMessage({ texte: controle.message, genre: 'erreur' });
      return;
    }
    setEnCours(true);
    let notation: Notation;
    try {
      notation = await enregistrerEvaluation(evaluation);
    } catch (erreur) {
      // The mark is not kept: say so, and leave the answers for another try.
      setMessage({ texte: `Enregistrement de la note impossible : ${texteErreur(erreur)}`, genre: 'erreur' });
      return;
    } finally {
      setEnCours(false);
    }
    if (!notation.ok) return;
    setResultats((avant) => ({ ...avant, [evalue.id]: notation.resultat }));
    setMessage({ texte: notation.message, genre: notation.note >= SEUIL_REUSSITE ? 'succes' : 'info' });
    fermerEvaluation();
  };

  const telecharger = async () => {
    if (!titre) return;
    setEnCours(true);
    const resultat = await delivrerTitre(titre);
    setEnCours(false);
    setTitre(null);
    setMessage({ texte: resultat.message || 'Titre PDF généré.', genre: resultat.ok ? 'succes' : 'erreur' });
  };

  return (
    <section className="vontar-formation" data-testid="ecran-formation">
      <div className="vontar-carte">
        <h2>Formation officielle — {APPLICATION.titre}</h2>
        <p data-testid="progression-formation">
          Apprenant : <strong>{apprenant}</strong> · Progression :{' '}
          <strong>
            {reussis} module(s) réussi(s) sur {modules.length}
          </strong>{' '}
          (seuil de réussite : 14/20).
        </p>
      </div>

      <CarteMessage
        texte={message.texte}
        genre={message.genre}
        testId="message-formation"
        onFermer={() => setMessage({ texte: '', genre: 'info' })}
      />

      {evalue ? (
        <EvaluationFormation
          ref={refEvaluation}
          module={evalue}
          questions={questionsModule(evalue)}
          reponses={reponses}
          enCours={enCours}
          onRepondre={(questionId, index) => setReponses((avant) => ({ ...avant, [questionId]: index }))}
          onAnnuler={fermerEvaluation}
          onSoumettre={() => void corriger()}
        />
      ) : null}

      <div className="vontar-formation-cartes">
        {modules.map((module) => {
          const resultat = resultats[module.id];
          const note = resultat?.note;
          const reussi = estReussi(resultat);
          return (
            <article key={module.id} className="vontar-carte vontar-formation-carte" data-testid={`carte-formation-${module.id}`}>
              <div className="vontar-formation-carte-titre">
                <strong>{module.nom}</strong>
                <span className={`vontar-badge ${reussi ? 'vert' : 'orange'}`} data-testid={`badge-formation-${module.id}`}>
                  {note === undefined ? 'À commencer' : reussi ? 'Réussi' : 'À reprendre'}
                </span>
              </div>
              <p>
                Exercice guidé sur « {module.objetCentral} » · Fiches d'entraînement créées :{' '}
                <strong>{fichesFormation[module.id] ?? 0}</strong> · Note :{' '}
                <strong data-testid={`note-formation-${module.id}`}>{note === undefined ? 'À évaluer' : `${note}/20`}</strong>
              </p>
              <div className="vontar-formation-actions">
                <button
                  type="button"
                  className="vontar-btn vontar-btn-primaire"
                  onClick={() => onDemarrerPratique(module.id)}
                  data-testid={`pratiquer-${module.id}`}
                >
                  <Icone nom="formation" taille={18} />
                  S'entraîner en mode formation
                </button>
                <button
                  type="button"
                  className="vontar-btn"
                  onClick={() => {
                    setModuleEvalue(module.id);
                    setReponses({});
                    setMessage({ texte: '', genre: 'info' });
                  }}
                  data-testid={`evaluer-${module.id}`}
                >
                  Passer l'évaluation (/20)
                </button>
                {reussi ? (
                  <button
                    type="button"
                    className="vontar-btn"
                    onClick={() => setTitre(demandeCertificat(module, resultat, apprenant, dateDuJour()))}
                    data-testid={`certificat-${module.id}`}
                  >
                    <Icone nom="certificat" taille={18} />
                    Certificat officiel
                  </button>
                ) : null}
              </div>
            </article>
          );
        })}
      </div>

      {modules.length > 0 && reussis === modules.length ? (
        <div className="vontar-carte vontar-formation-diplome" data-testid="carte-diplome">
          <strong>Diplôme officiel VONTAR de fin de formation acquis</strong>
          <p>Tous les 5 modules ont atteint le seuil de 14/20.</p>
          <button
            type="button"
            className="vontar-btn vontar-btn-primaire"
            onClick={() => setTitre(demandeDiplome(apprenant, dateDuJour(), maintenantMs()))}
            data-testid="ouvrir-diplome"
          >
            <Icone nom="diplome" taille={18} />
            Ouvrir le diplôme officiel VONTAR
          </button>
        </div>
      ) : null}

      {titre ? (
        <ApercuTitre demande={titre} enCours={enCours} onFermer={() => setTitre(null)} onTelecharger={() => void telecharger()} />
      ) : null}
    </section>
  );
}
