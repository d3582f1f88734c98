// Certificates and the diploma rendered by the real PDF engine, handed to the desktop bridge and
// read back with poppler's pdftotext.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { APPLICATION } from '../model/application';
import { CEREMONIES, INVITES } from '../model/catalogue/catalogue';
import { bureauDouble } from '../testing/hotesDoubles';
import { delivrerTitre } from './delivrerTitre';
import { demandeCertificat, demandeDiplome, nomFichierTitre, type DemandeTitre } from './demandeTitre';

const dossier = mkdtempSync(join(tmpdir(), 'titre-test-'));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

beforeAll(() => {
  // The engine warns that no local file policy is set when it runs under Node.
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

/** Issues the title through a desktop bridge; returns the saved file's name and its text. */
async function delivrer(demande: DemandeTitre): Promise<{ nomFichier: string; texte: string; pages: string }> {
  const { portee, appels } = bureauDouble({ enregistrer_fichier_local: '/Documents/VONTAR Orvanel Pro/titre.pdf' });
  const resultat = await delivrerTitre(demande, portee);
  expect(resultat).toMatchObject({ ok: true, message: 'Fichier enregistré dans : /Documents/VONTAR Orvanel Pro/titre.pdf' });
  const [commande, args] = appels[0]!;
  expect(commande).toBe('enregistrer_fichier_local');
  const { nomFichier, contenuBase64, ouvrirApres } = args as { nomFichier: string; contenuBase64: string; ouvrirApres: boolean };
  expect(ouvrirApres).toBe(false);
  const chemin = join(dossier, nomFichier);
  writeFileSync(chemin, Buffer.from(contenuBase64, 'base64'));
  if (process.env.PDF_APERCU) writeFileSync(join(process.env.PDF_APERCU, nomFichier), Buffer.from(contenuBase64, 'base64'));
  // Without -layout the centred statement comes out as one flowing paragraph.
  const texte = execFileSync('pdftotext', [chemin, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
  const pages = /^Pages:\s+(\d+)/m.exec(execFileSync('pdfinfo', [chemin], { encoding: 'utf8' }))?.[1] ?? '';
  return { nomFichier, texte, pages };
}

describe('titles issued as PDF', { timeout: 60_000 }, () => {
  it('a module certificate for 16/20: its statement, table, references, place of issue and file name', async () => {
    const demande = demandeCertificat(
      CEREMONIES,
      { note: 16, reference: 'CERT-QZV-MODULE1-4821', dateReussite: '10/03/2027', dateDelivrance: '10/03/2027' },
      'Awa Mbemba',
      '20/03/2027',
    );
    const { nomFichier, texte, pages } = await delivrer(demande);
    expect(nomFichier).toBe('Certificat-VONTAR-CERT-QZV-MODULE1-4821.pdf');
    expect(pages).toBe('1');
    expect(texte).toContain('CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE');
    expect(texte).toContain('Décerné à Awa Mbemba');
    expect(texte).toContain(
      `VONTAR certifie que Awa Mbemba a réussi avec succès le module « ${CEREMONIES.nom} » de la formation officielle à l'utilisation de ${APPLICATION.titre}, avec la note vérifiée de 16/20 (seuil requis : 14/20).`,
    );
    expect(texte).toContain(`Module validé ${CEREMONIES.nom} — Note 16/20`);
    expect(texte).toContain(`Application métier ${APPLICATION.titre} (v${APPLICATION.version})`);
    expect(texte).toContain('Date de réussite / Date de délivrance 10/03/2027 / 10/03/2027');
    expect(texte).toContain('Réf. : CERT-QZV-MODULE1-4821');
    expect(texte).toContain('Réussite : 10/03/2027');
    expect(texte).toContain('Délivré le : 10/03/2027');
    expect(texte).toContain('Fait à Brazzaville, le 10/03/2027');
    expect(texte).toContain('POUR VONTAR');
    expect(texte).toContain(`WhatsApp officiel : ${APPLICATION.assistanceWhatsApp}`);
    expect(texte).toContain('Réf. CERT-QZV-MODULE1-4821 · Page 1 / 1');
  });

  it('the diploma: its statement, DIPL reference and file name', async () => {
    const demande = demandeDiplome('Junior Okemba', '21/03/2027', 1_800_000_000_042);
    const { nomFichier, texte, pages } = await delivrer(demande);
    expect(nomFichier).toBe('Diplome-VONTAR-DIPL-QZV-0042.pdf');
    expect(pages).toBe('1');
    expect(texte).toContain('DIPLÔME OFFICIEL VONTAR DE FIN DE FORMATION');
    expect(texte).toContain(
      `VONTAR certifie que Junior Okemba a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier ${APPLICATION.titre} (v${APPLICATION.version}).`,
    );
    expect(texte).toContain('Parcours validé Intégralité des 5 modules métier');
    expect(texte).toContain('Fait à Brazzaville, le 21/03/2027');
    expect(texte).toContain('Réf. : DIPL-QZV-0042');
    expect(texte).not.toContain('seuil requis');
  });

  it('a saving failure comes back as the file saver message', async () => {
    const { portee } = bureauDouble({}, { enregistrer_fichier_local: 'Disque plein' });
    const resultat = await delivrerTitre(demandeDiplome('Awa', '21/03/2027', 1), portee);
    expect(resultat).toMatchObject({ ok: false, message: "Échec d'enregistrement Windows : Disque plein" });
  });
});

describe('title requests', () => {
  it.each<[string, DemandeTitre, string]>([
    [
      'a certificate without stored values',
      demandeCertificat(INVITES, undefined, 'Awa', '02/04/2027'),
      'Certificat-VONTAR-CERT-QZV-MODULE2.pdf',
    ],
    ['the diploma', demandeDiplome('Awa', '02/04/2027', 1_234_567), 'Diplome-VONTAR-DIPL-QZV-4567.pdf'],
  ])('%s', (_cas, demande, nomFichier) => {
    expect(nomFichierTitre(demande)).toBe(nomFichier);
    expect(demande).toMatchObject({ dateReussite: '02/04/2027', dateDelivrance: '02/04/2027' });
    if (demande.typeTitre === 'certificat') expect(demande.note).toBe(16);
  });

  it('the diploma reference is drawn again each time', () => {
    expect(demandeDiplome('Awa', '02/04/2027', 1_000).reference).not.toBe(demandeDiplome('Awa', '02/04/2027', 2_001).reference);
  });
});
