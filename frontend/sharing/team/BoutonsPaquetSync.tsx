/** Hand-carried synchronisation for teams without a network path between devices. */
import { useState, type ChangeEvent } from 'react';
import { Icone } from '../../ui/Icone';

export function BoutonsPaquetSync({
  exporterPaquet,
  importerPaquet,
  onMessage,
}: {
  exporterPaquet: () => Promise<string>;
  importerPaquet: (fichier: File) => Promise<string>;
  onMessage: (texte: string) => void;
}) {
  const [occupe, setOccupe] = useState(false);

  const executer = async (action: () => Promise<string>, echec: string) => {
    setOccupe(true);
    try {
      onMessage(await action());
    } catch {
      onMessage(echec);
    } finally {
      setOccupe(false);
    }
  };

  const choisir = (evenement: ChangeEvent<HTMLInputElement>) => {
    const fichier = evenement.target.files?.[0];
    // Emptied at once so that choosing the same file again fires a change.
    evenement.target.value = '';
    if (!fichier) return;
    void executer(() => importerPaquet(fichier), 'Fichier de synchronisation invalide.');
  };

  return (
    <section className="vontar-carte vontar-equipe-carte vontar-equipe-ligne" aria-label="Paquets de synchronisation">
      <button
        type="button"
        className="vontar-btn"
        data-testid="btn-exporter-paquet-sync"
        disabled={occupe}
        onClick={() =>
          void executer(
            exporterPaquet,
            "Le paquet de synchronisation n'a pas pu être exporté. Vérifiez l'espace disque disponible, puis réessayez.",
          )
        }
      >
        <Icone nom="exporter" />
        Exporter paquet sync (.json)
      </button>
      <label className={occupe ? 'vontar-btn vontar-equipe-desactive' : 'vontar-btn'} data-testid="label-importer-paquet-sync">
        <Icone nom="importer" />
        Importer paquet sync (.json)
        <input
          type="file"
          accept="application/json"
          hidden
          disabled={occupe}
          data-testid="input-importer-paquet-sync"
          onChange={choisir}
        />
      </label>
    </section>
  );
}
