import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import type { Orientation } from '../identity/lireOrientation';
import { calculerZoom, hauteurFeuille, zoomArriere, zoomAvant, type ModeZoom } from './calculerZoom';
import { TAILLE_FEUILLE, type ImagePage } from './FeuilleA4';

const demanderImage = (rappel: () => void): number =>
  typeof requestAnimationFrame === 'function' ? requestAnimationFrame(rappel) : window.setTimeout(rappel, 16);
const annulerImage = (id: number) =>
  typeof cancelAnimationFrame === 'function' ? cancelAnimationFrame(id) : window.clearTimeout(id);

/**
 * The preview's zoom, its mode and the frame of the scaled sheet. The fit is evaluated on the next
 * animation frame after anything that can change it (the stage's size, the mode, the zoom, the
 * orientation, the page, full screen, the number of rows), at most once per frame.
 */
export function useZoomApercu({
  orientation,
  page,
  pleinEcran,
  nombreLignes,
  imageNative,
}: {
  orientation: Orientation;
  page: number;
  pleinEcran: boolean;
  nombreLignes: number;
  imageNative?: ImagePage;
}) {
  const sceneRef = useRef<HTMLDivElement>(null);
  const feuilleRef = useRef<HTMLDivElement>(null);
  const [mode, setMode] = useState<ModeZoom>('width');
  const [zoom, setZoom] = useState(1);
  const [cadre, setCadre] = useState({ largeur: TAILLE_FEUILLE.portrait.largeur, hauteur: TAILLE_FEUILLE.portrait.hauteur });

  // The frame callback reads the latest values, whichever render scheduled it.
  const courant = useRef({ mode, zoom, orientation, imageNative });
  useLayoutEffect(() => {
    courant.current = { mode, zoom, orientation, imageNative };
  });

  const imageEnAttente = useRef<number | null>(null);
  const evaluer = useCallback(() => {
    imageEnAttente.current = null;
    const scene = sceneRef.current;
    if (!scene) return;
    const { mode, zoom, orientation, imageNative } = courant.current;
    const taille = TAILLE_FEUILLE[orientation];
    const resultat = calculerZoom({
      mode,
      zoom,
      largeurScene: scene.clientWidth,
      hauteurScene: scene.clientHeight,
      largeurFeuille: taille.largeur,
      hauteurFeuille: hauteurFeuille(taille.largeur, taille.hauteur, feuilleRef.current?.offsetHeight ?? 0, imageNative),
    });
    if (resultat.zoom !== zoom) setZoom(resultat.zoom);
    setCadre((avant) =>
      avant.largeur === resultat.largeurCadre && avant.hauteur === resultat.hauteurCadre
        ? avant
        : { largeur: resultat.largeurCadre, hauteur: resultat.hauteurCadre },
    );
  }, []);

  const planifier = useCallback(() => {
    if (imageEnAttente.current === null) imageEnAttente.current = demanderImage(evaluer);
  }, [evaluer]);

  useEffect(() => {
    const scene = sceneRef.current;
    const observateur = typeof ResizeObserver === 'function' && scene ? new ResizeObserver(planifier) : null;
    if (scene) observateur?.observe(scene);
    window.addEventListener('resize', planifier);
    return () => {
      observateur?.disconnect();
      window.removeEventListener('resize', planifier);
      if (imageEnAttente.current !== null) annulerImage(imageEnAttente.current);
      imageEnAttente.current = null;
    };
  }, [planifier]);

  const largeurImage = imageNative?.widthPx;
  const hauteurImage = imageNative?.heightPx;
  useEffect(planifier, [planifier, mode, zoom, orientation, page, pleinEcran, nombreLignes, largeurImage, hauteurImage]);

  return {
    sceneRef,
    feuilleRef,
    zoom,
    mode,
    cadre,
    choisirMode: setMode,
    zoomArriere: () => {
      setMode('manual');
      setZoom(zoomArriere);
    },
    zoomAvant: () => {
      setMode('manual');
      setZoom(zoomAvant);
    },
  };
}
