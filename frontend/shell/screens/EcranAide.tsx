import { useState } from 'react';
import type { DefinitionModule } from '../../model/types';
import { APPLICATION } from '../../model/application';
import { Icone } from '../../ui/Icone';
import { libelleSujet, pageAideModule, SUJET_INITIAL, type SujetAide } from './pageAideModule';
import './EcranAide.css';

/** The offline step-by-step guide: a getting-started page, then one page per module. */
export function EcranAide({
  modules,
  onOuvrirModule,
  onOuvrirFormation,
}: {
  modules: readonly DefinitionModule[];
  onOuvrirModule: (moduleId: string) => void;
  onOuvrirFormation: () => void;
}) {
  const [sujet, setSujet] = useState<SujetAide>(SUJET_INITIAL);
  const definition = modules.find((m) => m.id === sujet);
  return (
    <section className="vontar-carte vontar-aide" data-testid="ecran-aide">
      <div className="vontar-aide-entete">
        <div>
          <h2>Aide interactive hors ligne — {APPLICATION.titre}</h2>
          <p className="vontar-aide-sous-titre">
            Guide pas-à-pas disponible sans Internet · Assistance WhatsApp : <strong>{APPLICATION.assistanceWhatsApp}</strong>
          </p>
        </div>
        <button
          type="button"
          className="vontar-btn vontar-btn-primaire"
          data-testid="aide-ouvrir-formation"
          onClick={onOuvrirFormation}
        >
          <Icone nom="formation" />
          Ouvrir la Formation
        </button>
      </div>

      <div className="vontar-aide-sujets" role="group" aria-label="Sujets de l'aide">
        <BoutonSujet actif={!definition} testId="aide-sujet-demarrage" onClick={() => setSujet('demarrage')}>
          Prise en main
        </BoutonSujet>
        {modules.map((m) => (
          <BoutonSujet key={m.id} actif={sujet === m.id} testId={`aide-sujet-${m.id}`} onClick={() => setSujet(m.id)}>
            <Icone nom={m.icone} taille={15} />
            {libelleSujet(m)}
          </BoutonSujet>
        ))}
      </div>

      {definition ? <PageModule definition={definition} onOuvrir={() => onOuvrirModule(definition.id)} /> : <PagePriseEnMain />}
    </section>
  );
}

function BoutonSujet({
  actif,
  testId,
  onClick,
  children,
}: {
  actif: boolean;
  testId: string;
  onClick: () => void;
  children: React.ReactNode;
}) {
  return (
    <button
      type="button"
      className={actif ? 'vontar-btn vontar-btn-primaire' : 'vontar-btn'}
      aria-pressed={actif}
      data-testid={testId}
      onClick={onClick}
    >
      {children}
    </button>
  );
}

function PagePriseEnMain() {
  return (
    <div className="vontar-aide-etapes" data-testid="aide-page-demarrage">
      <article className="vontar-carte vontar-aide-etape">
        <span className="vontar-aide-numero" aria-hidden="true">
          1
        </span>
        <div>
          <h3>Travail 100 % hors ligne et données locales</h3>
          <p>
            Toutes vos données sont enregistrées directement sur votre appareil. Aucune connexion Internet n'est requise pour
            saisir, rechercher, filtrer, imprimer ou exporter vos documents PDF et CSV.
          </p>
        </div>
      </article>
      <article className="vontar-carte vontar-aide-etape">
        <span className="vontar-aide-numero" aria-hidden="true">
          2
        </span>
        <div>
          <h3>Sauvegardes chiffrées et sécurité</h3>
          <p>
            Dans <strong>Paramètres</strong>, exportez régulièrement une sauvegarde chiffrée AES-256-GCM protégée par votre phrase
            secrète. Verrouillez votre session en un clic avec le bouton cadenas dans la barre supérieure. La sauvegarde se
            restaure depuis le même écran, sur cet appareil ou sur un autre.
          </p>
        </div>
      </article>
    </div>
  );
}

function PageModule({ definition, onOuvrir }: { definition: DefinitionModule; onOuvrir: () => void }) {
  const page = pageAideModule(definition);
  return (
    <article className="vontar-carte vontar-aide-module" data-testid={`aide-page-${definition.id}`}>
      <h3>Module : {page.nom}</h3>
      <p>
        Objet géré : <strong>{page.objetCentral}</strong> · Document associé : <strong>{page.document}</strong>.
      </p>
      <ol className="vontar-aide-liste">
        <li>
          Touchez le bouton carré <strong>« + »</strong> en haut à droite de la liste pour ouvrir le formulaire de création.
        </li>
        <li>
          Renseignez les champs obligatoires : <strong>{page.champs.join(', ')}</strong>.
        </li>
        <li>
          Cliquez sur <strong>Ouvrir</strong> sur n'importe quelle ligne pour consulter la fiche complète, modifier, partager sur
          WhatsApp, afficher l'<strong>Aperçu A4</strong>, <strong>Imprimer</strong> ou <strong>Exporter en PDF</strong>.
        </li>
        <li>
          Utilisez <strong>Fiche vierge</strong> pour imprimer un relevé papier à remplir sur le terrain puis reporter sans
          doublon, ou <strong>CSV</strong> pour exporter / importer vos tableaux. L'outil <strong>Alignement</strong> ajuste
          l'alignement et les marges des cellules de vos états A4.
        </li>
      </ol>
      <button type="button" className="vontar-btn vontar-btn-primaire" data-testid="aide-ouvrir-module" onClick={onOuvrir}>
        <Icone nom={definition.icone} />
        Ouvrir {page.nom}
      </button>
    </article>
  );
}
