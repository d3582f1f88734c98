import { useId } from 'react';
import type { Chronologie } from './chronologieCeremonies';
import { disposerChronologie } from './disposerChronologie';
import { resumeChronologie } from './resumeGraphique';
import { useLargeur } from './useLargeur';

/** The reverse schedule on a time axis, today marked, overdue ceremonies in the alert colour. */
export function GraphiqueChronologie({ chrono, aujourdhui }: { chrono: Chronologie; aujourdhui: number }) {
  const { ref, largeur } = useLargeur<HTMLDivElement>();
  const id = useId();
  const d = disposerChronologie(chrono, aujourdhui, largeur);
  const titre = 'Rétroplanning des cérémonies';
  return (
    <figure className="vontar-carte vontar-graphique" data-testid="graphique-retroplanning">
      <figcaption id={`${id}-titre`}>{titre}</figcaption>
      <ul className="vontar-graphique-legende" aria-hidden="true">
        <li>
          <span className="vontar-graphique-puce vontar-teinte-prevu" />À venir ou réalisée
        </li>
        <li>
          <span className="vontar-graphique-puce vontar-teinte-retard" />
          En retard
        </li>
        <li>
          <span className="vontar-graphique-puce vontar-teinte-jour" />
          Aujourd’hui
        </li>
      </ul>
      <div ref={ref} className="vontar-graphique-dessin">
        {chrono.etapes.length === 0 ? (
          <p className="vontar-graphique-vide">{resumeChronologie(chrono)}</p>
        ) : (
          <svg
            width={d.largeur}
            height={d.hauteur}
            viewBox={`0 0 ${d.largeur} ${d.hauteur}`}
            role="img"
            aria-labelledby={`${id}-titre ${id}-resume`}
          >
            <desc id={`${id}-resume`}>{resumeChronologie(chrono)}</desc>
            {d.reperes.map((r) => (
              <g key={r.x} className="vontar-graphique-grille">
                <line x1={r.x} x2={r.x} y1={0} y2={d.yAxe} />
                <text x={r.x} y={d.hauteur - 4} textAnchor="middle">
                  {r.libelle}
                </text>
              </g>
            ))}
            <line className="vontar-graphique-aujourdhui" x1={d.xAujourdhui} x2={d.xAujourdhui} y1={0} y2={d.yAxe} />
            {d.etapes.map((e, i) => (
              <g key={i}>
                <line className="vontar-graphique-rail" x1={0} x2={d.largeur} y1={e.yMarque} y2={e.yMarque} />
                <text
                  className={e.enRetard ? 'vontar-graphique-libelle vontar-texte-retard' : 'vontar-graphique-libelle'}
                  x={4}
                  y={e.yLibelle}
                >
                  {e.texte}
                </text>
                <circle className={e.enRetard ? 'vontar-teinte-retard' : 'vontar-teinte-prevu'} cx={e.x} cy={e.yMarque} r={6} />
              </g>
            ))}
          </svg>
        )}
        {chrono.cachees > 0 ? (
          <p className="vontar-graphique-note">
            {chrono.cachees} autres cérémonies ne sont pas dessinées ; la liste complète est dans le module Cérémonies.
          </p>
        ) : null}
      </div>
      {chrono.etapes.length > 0 ? (
        <table className="vontar-lecteur-ecran">
          <caption>{titre}</caption>
          <thead>
            <tr>
              <th scope="col">Date</th>
              <th scope="col">Cérémonie</th>
              <th scope="col">Statut</th>
              <th scope="col">Retard</th>
            </tr>
          </thead>
          <tbody>
            {chrono.etapes.map((e, i) => (
              <tr key={i}>
                <td>{e.date}</td>
                <th scope="row">{e.libelle}</th>
                <td>{e.statut}</td>
                <td>{e.enRetard ? 'En retard' : 'Non'}</td>
              </tr>
            ))}
          </tbody>
        </table>
      ) : null}
    </figure>
  );
}
