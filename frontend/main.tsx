import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { installerPontNavigateur } from './host/installerPontNavigateur';
import { Application } from './shell/Application';
import { BarriereErreur } from './shell/BarriereErreur';

// Browser mode: takes the launch key from the address before anything asks for the host.
installerPontNavigateur();

const racine = document.getElementById('racine');
if (racine) {
  createRoot(racine).render(
    <StrictMode>
      <BarriereErreur>
        <Application />
      </BarriereErreur>
    </StrictMode>,
  );
}
