import { useId } from 'react';
import { disposerBarres } from './disposerBarres';
import type { DonneesBarres } from './donneesBarres';
import { resumeBarres, texteValeur } from './resumeGraphique';
import { useLargeur } from './useLargeur';

/**
 * A horizontal bar chart in SVG. The drawing is one image with its text alternative; the same
 * figures follow in a table that screen readers read and eyes do not see.
 */
export function GraphiqueBarres({
  titre,
  donnees,
  devise,
  unite,
  testId,
}: {
  titre: string;
  donnees: DonneesBarres;
  devise: string;
  /** What one group is, singular and plural, for the text alternative. */
  unite: readonly [string, string];
  testId: string;
}) {
  const { ref, largeur } = useLargeur<HTMLDivElement>();
  const id = useId();
  const d = disposerBarres(donnees, largeur);
  const resume = resumeBarres(donnees, devise, unite);
  const valeur = (v: number) => texteValeur(v, donnees.montants, devise);
  return (
    <figure className="vontar-carte vontar-graphique" data-testid={testId}>
      <figcaption id={`${id}-titre`}>{titre}</figcaption>
      <ul className="vontar-graphique-legende" aria-hidden="true">
        {donnees.series.map((serie) => (
          <li key={serie.libelle}>
            <span className={`vontar-graphique-puce vontar-teinte-${serie.teinte}`} />
            {serie.libelle}
          </li>
        ))}
      </ul>
      <div ref={ref} className="vontar-graphique-dessin">
        {donnees.groupes.length === 0 ? (
          <p className="vontar-graphique-vide">Aucune donnée à afficher.</p>
        ) : (
          <svg
            width={d.largeur}
            height={d.hauteur}
            viewBox={`0 0 ${d.largeur} ${d.hauteur}`}
            role="img"
            aria-labelledby={`${id}-titre ${id}-resume`}
          >
            <desc id={`${id}-resume`}>{resume}</desc>
            {d.graduations.map((g) => (
              <g key={g.x} className="vontar-graphique-grille">
                <line x1={g.x} x2={g.x} y1={d.yHautGrille} y2={d.yBasGrille} />
                <text x={g.x} y={d.hauteur - 4} textAnchor="middle">
                  {g.libelle}
                </text>
              </g>
            ))}
            {d.groupes.map((groupe, i) => (
              <g key={i}>
                <text className="vontar-graphique-libelle" x={4} y={groupe.yLibelle}>
                  {groupe.libelleCourt !== groupe.libelle ? <title>{groupe.libelle}</title> : null}
                  {groupe.libelleCourt}
                </text>
                {groupe.barres.map((barre) => (
                  <g key={barre.serie}>
                    <rect
                      className={`vontar-teinte-${donnees.series[barre.serie]?.teinte ?? 'neutre'}`}
                      x={barre.x}
                      y={barre.y}
                      width={Math.max(barre.largeur, barre.valeur > 0 ? 1 : 0)}
                      height={barre.hauteur}
                      rx={2}
                    />
                    <text className="vontar-graphique-valeur" x={barre.xTexte} y={barre.y + barre.hauteur - 2}>
                      {valeur(barre.valeur)}
                    </text>
                  </g>
                ))}
              </g>
            ))}
          </svg>
        )}
      </div>
      {donnees.groupes.length > 0 ? (
        <table className="vontar-lecteur-ecran">
          <caption>{titre}</caption>
          <thead>
            <tr>
              <th scope="col">Libellé</th>
              {donnees.series.map((serie) => (
                <th key={serie.libelle} scope="col">
                  {serie.libelle}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {donnees.groupes.map((groupe, i) => (
              <tr key={i}>
                <th scope="row">{groupe.libelle}</th>
                {donnees.series.map((serie, s) => (
                  <td key={serie.libelle}>{valeur(groupe.valeurs[s] ?? 0)}</td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      ) : null}
    </figure>
  );
}
