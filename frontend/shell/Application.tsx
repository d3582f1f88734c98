import { APPLICATION } from './application';

// Placeholder frame until the shell lands: shows the product name once the bundle runs.
export function Application() {
  return (
    <main className="vontar-demarrage" data-testid="application-prete">
      <h1>{APPLICATION.titre}</h1>
      <p>Version {APPLICATION.version}</p>
    </main>
  );
}
