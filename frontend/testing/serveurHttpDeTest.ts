/**
 * A real HTTP server on an ephemeral loopback port for the collaborator client's tests: each test
 * answers requests with its own function, and every request is recorded. Answering `'couper'`
 * destroys the connection without a reply, as a phone leaving the Wi-Fi sees it.
 */
import { createServer, type IncomingHttpHeaders } from 'node:http';
import type { AddressInfo } from 'node:net';

export interface RequeteRecue {
  methode: string;
  chemin: string;
  entetes: IncomingHttpHeaders;
  corps: Record<string, unknown> | null;
}

export type Reponse = { statut?: number; corps?: unknown; type?: string } | 'couper';

export interface ServeurDeTest {
  base: string;
  requetes: RequeteRecue[];
  repondre: (gestion: (requete: RequeteRecue) => Reponse) => void;
  fermer: () => Promise<void>;
}

export async function serveurHttpDeTest(): Promise<ServeurDeTest> {
  const requetes: RequeteRecue[] = [];
  let gestion: (requete: RequeteRecue) => Reponse = () => ({ statut: 404, corps: { ok: false } });
  const serveur = createServer((req, res) => {
    const morceaux: Buffer[] = [];
    req.on('data', (morceau: Buffer) => morceaux.push(morceau));
    req.on('end', () => {
      const texte = Buffer.concat(morceaux).toString('utf8');
      let corps: Record<string, unknown> | null = null;
      try {
        corps = texte ? (JSON.parse(texte) as Record<string, unknown>) : null;
      } catch {
        corps = null;
      }
      const requete = { methode: req.method ?? '', chemin: req.url ?? '', entetes: req.headers, corps };
      requetes.push(requete);
      const reponse = gestion(requete);
      if (reponse === 'couper') {
        req.socket.destroy();
        return;
      }
      const contenu = typeof reponse.corps === 'string' ? reponse.corps : JSON.stringify(reponse.corps ?? { ok: true });
      res.writeHead(reponse.statut ?? 200, { 'Content-Type': reponse.type ?? 'application/json; charset=utf-8' });
      res.end(contenu);
    });
  });
  await new Promise<void>((resolve) => serveur.listen(0, '127.0.0.1', resolve));
  const { port } = serveur.address() as AddressInfo;
  return {
    base: `http://127.0.0.1:${port}`,
    requetes,
    repondre: (nouvelle) => {
      gestion = nouvelle;
    },
    fermer: () =>
      new Promise<void>((resolve) => {
        serveur.closeAllConnections();
        serveur.close(() => resolve());
      }),
  };
}
