import { describe, expect, it } from 'vitest';
import {
  arreterPartage,
  demarrerPartage,
  etatPartage,
  publierInstantane,
  revoquerAppareil,
  tirerMutations,
} from './demarrerPartage';
import type { PluginVontarNative } from './pluginAndroid';
import type { Portee } from './porteeGlobale';
import { statutParDefaut } from './StatutServeur';

const statut = { actif: true, ip: '192.168.1.20', port: 47821, url_base: 'http://192.168.1.20:47821', sessions: [], revision: 4 };
const tirage = { mutations: [{ op_uuid: 'u' }], comptes_maj: null, invitations_maj: null, sessions: [], revision: 5 };

/** A desktop bridge answering like the host: JSON texts, or null for "nothing". */
function bureau(echoue: string | null = null) {
  const appels: [string, unknown][] = [];
  const reponses: Record<string, unknown> = {
    demarrer_serveur_wifi: JSON.stringify(statut),
    arreter_serveur_wifi: null,
    etat_serveur_wifi: JSON.stringify(statut),
    maj_snapshot_wifi: '{"ok":true,"revision":7}',
    tirer_mutations_wifi: JSON.stringify(tirage),
    revoquer_session_wifi: null,
  };
  const portee: Portee = {
    __VONTAR_PONT__: {
      invoke: (c: string, a: unknown) => {
        appels.push([c, a]);
        return c === echoue ? Promise.reject('Impossible d’ouvrir le port Wi-Fi local : refus') : Promise.resolve(reponses[c]);
      },
    },
  };
  return { portee, appels };
}

function android() {
  const appels: [string, unknown][] = [];
  const rep = (nom: string, json: string) => (a?: unknown) => (appels.push([nom, a]), Promise.resolve({ json }));
  const plugin: PluginVontarNative = {
    startWifiServer: rep('startWifiServer', JSON.stringify(statut)),
    stopWifiServer: () => (appels.push(['stopWifiServer', undefined]), Promise.resolve({ arrete: 'oui' })),
    wifiServerStatus: rep('wifiServerStatus', JSON.stringify(statut)),
    updateWifiSnapshot: rep('updateWifiSnapshot', '{"ok":true,"revision":8}'),
    pullWifiMutations: rep('pullWifiMutations', JSON.stringify(tirage)),
    revokeWifiSession: (a) => (appels.push(['revokeWifiSession', a]), Promise.resolve({ revoque: a.token })),
  };
  return { portee: { vontarNatif: { estPlateformeNative: () => true, plugins: { VontarNative: plugin } } } as Portee, appels };
}

describe('sharing wrappers on the desktop host', () => {
  it('send each command with its arguments and parse the JSON answers', async () => {
    const { portee, appels } = bureau();
    await expect(demarrerPartage('{"s":1}', undefined, portee)).resolves.toEqual(statut);
    await expect(arreterPartage(portee)).resolves.toEqual({ ok: true });
    await expect(etatPartage(portee)).resolves.toEqual(statut);
    await expect(publierInstantane('{"s":2}', portee)).resolves.toEqual({ ok: true, revision: 7 });
    await expect(tirerMutations(portee)).resolves.toEqual(tirage);
    await expect(revoquerAppareil('jeton', portee)).resolves.toEqual({ ok: true });
    expect(appels).toEqual([
      ['demarrer_serveur_wifi', { port: 47820, snapshotJson: '{"s":1}' }],
      ['arreter_serveur_wifi', {}],
      ['etat_serveur_wifi', {}],
      ['maj_snapshot_wifi', { snapshotJson: '{"s":2}' }],
      ['tirer_mutations_wifi', {}],
      ['revoquer_session_wifi', { token: 'jeton' }],
    ]);
  });

  it('pass the host’s error text on, except for the status which falls back to the default', async () => {
    await expect(demarrerPartage('{}', 47820, bureau('demarrer_serveur_wifi').portee)).rejects.toThrow(
      'Impossible d’ouvrir le port Wi-Fi local : refus',
    );
    await expect(tirerMutations(bureau('tirer_mutations_wifi').portee)).rejects.toThrow('Impossible d’ouvrir');
    await expect(etatPartage(bureau('etat_serveur_wifi').portee)).resolves.toEqual(statutParDefaut());
  });
});

describe('sharing wrappers on the Android host', () => {
  it('call the plugin methods, parse their json member, and pass stop and revoke results through', async () => {
    const { portee, appels } = android();
    await expect(demarrerPartage('{}', 47900, portee)).resolves.toEqual(statut);
    await expect(arreterPartage(portee)).resolves.toEqual({ arrete: 'oui' });
    await expect(etatPartage(portee)).resolves.toEqual(statut);
    await expect(publierInstantane('{}', portee)).resolves.toEqual({ ok: true, revision: 8 });
    await expect(tirerMutations(portee)).resolves.toEqual(tirage);
    await expect(revoquerAppareil('t', portee)).resolves.toEqual({ revoque: 't' });
    expect(appels.map(([nom]) => nom)).toEqual([
      'startWifiServer',
      'stopWifiServer',
      'wifiServerStatus',
      'updateWifiSnapshot',
      'pullWifiMutations',
      'revokeWifiSession',
    ]);
    expect(appels[0]![1]).toEqual({ port: 47900, snapshotJson: '{}' });
  });

  it('falls back to the default status when the plugin answers garbage', async () => {
    const { portee } = android();
    const plugin = (portee.vontarNatif as { plugins: { VontarNative: PluginVontarNative } }).plugins.VontarNative;
    plugin.wifiServerStatus = () => Promise.resolve({ json: 'pas du json' });
    await expect(etatPartage(portee)).resolves.toEqual(statutParDefaut());
  });
});

describe('sharing wrappers in a plain browser', () => {
  it('report a stopped server on the page’s own origin and harmless answers', async () => {
    const portee: Portee = { location: { origin: 'http://192.168.1.20:47820', hash: '', pathname: '/', search: '', href: '' } };
    await expect(demarrerPartage('{}', undefined, portee)).resolves.toEqual({
      actif: false,
      ip: '127.0.0.1',
      port: 47820,
      url_base: 'http://192.168.1.20:47820',
      sessions: [],
      revision: 0,
    });
    await expect(arreterPartage(portee)).resolves.toEqual({ ok: true });
    await expect(etatPartage(portee)).resolves.toEqual(statutParDefaut());
    await expect(publierInstantane('{}', portee)).resolves.toEqual({ ok: false, revision: 0 });
    await expect(tirerMutations(portee)).resolves.toEqual({ mutations: [], sessions: [], revision: 0 });
    await expect(revoquerAppareil('t', portee)).resolves.toEqual({ ok: true });
  });
});
