import { Icone } from '../../ui/Icone';

/** A screen whose content arrives with a later version: says so plainly instead of showing nothing. */
export function EcranProvisoire({
  titre,
  icone,
  texte,
  testId,
}: {
  titre: string;
  icone: string;
  texte: string;
  testId: string;
}) {
  return (
    <section className="vontar-carte vontar-ecran-provisoire" data-testid={testId}>
      <Icone nom={icone} taille={40} />
      <h2>{titre}</h2>
      <p>{texte}</p>
    </section>
  );
}
