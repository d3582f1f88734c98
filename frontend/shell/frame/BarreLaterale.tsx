import type { DefinitionModule } from '../../model/types';
import { ECRANS } from '../navigation/ecrans';
import { Icone } from '../../ui/Icone';
import { BoutonMenu } from './BoutonMenu';
import { entreesVisibles } from './entreesVisibles';
import { moduleActif, ouvrirModule, type ContexteCadre } from './ContexteCadre';

const nomCourt = (m: DefinitionModule) => m.nomCourt ?? m.nom;

/** Side bar: icon over short label on tablets, icon beside full label on desktops. */
export function BarreLaterale({ c }: { c: ContexteCadre }) {
  const entrees = entreesVisibles(c.permissions, c.modeCollaborateur).filter((e) => e.libelleBarreLaterale);
  const [accueil, ...outils] = entrees;
  const bouton = (ecran: (typeof entrees)[number]) => (
    <BoutonMenu
      key={ecran.ecran}
      icone={ecran.icone}
      libelle={ecran.libelleBarreLaterale!}
      actif={c.navigation.ecran === ecran.ecran}
      testId={`nav-${ecran.ecran}`}
      onClick={() => c.aller({ genre: 'ecran', ecran: ecran.ecran })}
    />
  );
  return (
    <nav
      className={`vontar-barre-laterale vontar-no-print${c.barreLateralePliee ? ' vontar-barre-laterale-pliee' : ''}`}
      aria-label="Navigation principale"
    >
      {accueil ? bouton(accueil) : null}
      {c.modules.map((m) => (
        <button
          key={m.id}
          type="button"
          className={`vontar-menu-item${moduleActif(c, m.id) ? ' vontar-menu-item-actif' : ''}`}
          data-testid={`nav-${m.id}`}
          title={m.nom}
          aria-current={moduleActif(c, m.id) ? 'page' : undefined}
          onClick={() => ouvrirModule(c, m.id)}
        >
          <Icone nom={m.icone} taille={18} />
          <span className="vontar-libelle-long">{m.nom}</span>
          <span className="vontar-libelle-court">{nomCourt(m)}</span>
        </button>
      ))}
      {outils.map(bouton)}
    </nav>
  );
}

/** Phone bottom bar: the first three modules and "Plus". */
export function BarreInferieure({ c }: { c: ContexteCadre }) {
  const { navigation } = c;
  const cachee =
    !ECRANS[navigation.ecran].afficherBarreInferieure || (navigation.ecran === 'module' && navigation.vueModule !== 'liste');
  return (
    <nav
      className={`vontar-barre-bas vontar-no-print${cachee ? ' vontar-bnav-hidden' : ''}`}
      aria-label="Navigation mobile"
      data-testid="barre-navigation-bas"
    >
      {c.modules.slice(0, 3).map((m) => (
        <BoutonMenu
          key={m.id}
          icone={m.icone}
          libelle={nomCourt(m)}
          actif={moduleActif(c, m.id)}
          testId={`bas-${m.id}`}
          onClick={() => ouvrirModule(c, m.id)}
          taille={22}
        />
      ))}
      <BoutonMenu
        icone="bouton-plus"
        libelle="Plus"
        actif={navigation.tiroirPlus}
        testId="btn-nav-plus"
        onClick={c.basculerTiroirPlus}
        taille={22}
      />
    </nav>
  );
}

/** Phone bar above secondary screens: back, the screen's title, and home. */
export function BarreContextuelle({ c }: { c: ContexteCadre }) {
  const definition = ECRANS[c.navigation.ecran];
  if (!definition.afficherBarreContextuelle) return null;
  return (
    <div className="vontar-barre-contextuelle vontar-no-print" data-testid="barre-contextuelle-ecran">
      <button type="button" className="vontar-btn vontar-btn-discret" data-testid="btn-retour-contextuel" onClick={c.reculer}>
        <Icone nom="chevron-gauche" />
        Retour
      </button>
      <div className="vontar-barre-contextuelle-titre">{definition.titreDefaut}</div>
      {definition.afficherBoutonAccueil ? (
        <button
          type="button"
          className="vontar-btn vontar-btn-discret"
          data-testid="btn-accueil-contextuel"
          onClick={() => c.aller({ genre: 'ecran', ecran: 'accueil', reinitialiser: true })}
        >
          <Icone nom="accueil" taille={16} />
          Accueil
        </button>
      ) : (
        <span className="vontar-espaceur-56" />
      )}
    </div>
  );
}
