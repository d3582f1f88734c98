// Runs inside the installed program's window (as the body of an async function) once the start
// page has loaded: waits for the first-start assistant and reports what the page shows.
const resultat = {};
let assistant = null;
for (let i = 0; i < 200 && !assistant; i++) {
  assistant = document.querySelector('[data-testid="assistant-demarrage"]');
  if (!assistant) await new Promise((r) => setTimeout(r, 50));
}
resultat.assistant = assistant !== null;
resultat.etape = document.querySelector('[data-testid="etape-assistant"]')?.textContent ?? null;
resultat.titre = document.title;
resultat.adresse = location.href;
// The assistant keeps its draft in the page's storage: the user's data folder now holds data.
localStorage.setItem('vontar-essai-paquet', 'conservé');
return resultat;
