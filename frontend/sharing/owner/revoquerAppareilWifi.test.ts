import { beforeEach, describe, expect, it } from 'vitest';
import { base } from '../../store/base';
import { baseVide } from '../../testing/baseVide';
import { bureauDouble } from '../../testing/hotesDoubles';
import { revoquerAppareilWifi } from './revoquerAppareilWifi';

const journal = async () =>
  (await base.journal.orderBy('horodatage').toArray()).map((e) => [e.utilisateur, e.action, e.cible, e.details]);

beforeEach(baseVide);

describe('revoquerAppareilWifi', () => {
  const session = { token: 'a1b2c3d4e5f6a7b8', identifiant: 'koffi', device_label: 'Tecno Spark' };

  it('revokes the session on the host and journals the device', async () => {
    const { portee, appels } = bureauDouble();
    expect(await revoquerAppareilWifi(session, 'awa', portee)).toBe(
      'Appareil « koffi (Tecno Spark) » déconnecté et révoqué immédiatement.',
    );
    expect(appels).toEqual([['revoquer_session_wifi', { token: 'a1b2c3d4e5f6a7b8' }]]);
    expect(await journal()).toEqual([['awa', 'REVOCATION_APPAREIL_WIFI', 'koffi (Tecno Spark)', 'a1b2c3d4e5']]);
  });

  it('rejects and journals nothing when the host refuses', async () => {
    const { portee } = bureauDouble({}, { revoquer_session_wifi: 'Serveur arrêté.' });
    await expect(revoquerAppareilWifi(session, 'awa', portee)).rejects.toThrow(
      "Impossible de révoquer l'appareil « koffi (Tecno Spark) » : Serveur arrêté.",
    );
    expect(await journal()).toEqual([]);
  });
});
