// Runs inside the real window (as the body of an async function) once the start page has
// loaded; reports what the page can use. Read by window_under_xvfb.sh.
const resultat = {};
const attendre = (requete) =>
  new Promise((ok, echec) => {
    requete.onsuccess = () => ok(requete.result);
    requete.onerror = () => echec(requete.error);
  });

try {
  const ouverture = indexedDB.open('vontar-autotest', 1);
  ouverture.onupgradeneeded = () => ouverture.result.createObjectStore('essai');
  const base = await attendre(ouverture);
  await attendre(base.transaction('essai', 'readwrite').objectStore('essai').put({ valeur: 42 }, 'cle'));
  const lu = await attendre(base.transaction('essai').objectStore('essai').get('cle'));
  resultat.indexedDB = lu !== undefined && lu.valeur === 42;
} catch (e) {
  resultat.indexedDB = 'échec : ' + e;
}

try {
  localStorage.setItem('vontar-autotest', 'l');
  resultat.localStorage = localStorage.getItem('vontar-autotest') === 'l';
  sessionStorage.setItem('vontar-autotest', 's');
  resultat.sessionStorage = sessionStorage.getItem('vontar-autotest') === 's';
} catch (e) {
  resultat.localStorage = resultat.sessionStorage = 'échec : ' + e;
}

try {
  const empreinte = await crypto.subtle.digest('SHA-256', new TextEncoder().encode('abc'));
  const hex = [...new Uint8Array(empreinte)].map((o) => o.toString(16).padStart(2, '0')).join('');
  resultat.cryptoSubtle = hex === 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad';
  resultat.randomUUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/.test(crypto.randomUUID());
} catch (e) {
  resultat.cryptoSubtle = 'échec : ' + e;
}
resultat.contexteSecurise = window.isSecureContext;

try {
  resultat.cheminEnregistre = await window.vontarHote.core.invoke('enregistrer_fichier_local', {
    dossierApp: 'VONTAR Orvanel Pro',
    nomFichier: 'essai-fenêtre.txt',
    contenuBase64: 'QUJD',
    ouvrirApres: false,
  });
} catch (e) {
  resultat.cheminEnregistre = 'échec : ' + e;
}
for (const [nom, args] of [['refusLien', { url: 'http://exemple.test/' }], ['refusArgument', {}]]) {
  try {
    resultat[nom] = 'accepté : ' + (await window.__VONTAR_PONT__.invoke('ouvrir_url_externe', args));
  } catch (e) {
    resultat[nom] = e;
  }
}

// PDFs are made in a module worker loaded from the window's own scheme: start the application's
// worker by the address its script names, and have it make a one-line document.
try {
  // The worker is named by the script of the screens that make PDFs, which the start-up script
  // loads on first use: look there too.
  const principal = document.querySelector('script[type="module"][src]')?.src;
  const source = await (await fetch(principal)).text();
  let chemin = /\/assets\/travailleurPdf-[\w-]+\.js/.exec(source)?.[0];
  for (const morceau of new Set(source.match(/assets\/[\w-]+\.js/g) ?? [])) {
    if (chemin) break;
    const texte = await (await fetch(new URL('/' + morceau, location.href))).text();
    chemin = /travailleurPdf-[\w-]+\.js/.exec(texte)?.[0];
    if (chemin) chemin = '/assets/' + chemin;
  }
  const travailleur = new Worker(new URL(chemin, location.href), { type: 'module' });
  const structure = {
    nomOrganisme: 'Essai',
    niveaux: [],
    paysCode: 'CG',
    devise: 'FCFA',
    mentionsDroite: '',
    villeSignature: 'Brazzaville',
    signataireTitre: '',
    signataireNom: '',
    signataireFonction: 'Le Responsable',
    afficherLogo: false,
    apposerSignature: false,
    apposerCachet: false,
  };
  resultat.pdfTravailleur = await new Promise((ok) => {
    const delai = setTimeout(() => ok('pas de réponse'), 30000);
    travailleur.onerror = (e) => {
      clearTimeout(delai);
      ok('échec : ' + (e.message || 'le travailleur ne démarre pas'));
    };
    travailleur.onmessage = ({ data }) => {
      clearTimeout(delai);
      ok(data.ok ? data.base64.startsWith('JVBER') : 'échec : ' + data.message);
    };
    travailleur.postMessage({
      id: 1,
      description: {
        typeDocument: 'liste',
        titre: 'Essai',
        dateDocument: '01/01/2027',
        structure,
        entetes: ['A'],
        lignes: [['1']],
        alignements: ['left'],
        signable: false,
        orientation: 'portrait',
      },
    });
  });
  travailleur.terminate();
} catch (e) {
  resultat.pdfTravailleur = 'échec : ' + e;
}

// The application has drawn its first screen once its root holds the product name.
const racine = document.getElementById('racine');
for (let i = 0; i < 100 && !racine?.textContent?.includes('VONTAR Orvanel Pro'); i++) {
  await new Promise((r) => setTimeout(r, 50));
}
resultat.applicationPrete = racine?.textContent ?? null;
resultat.titre = document.title;
resultat.taille = [window.innerWidth, window.innerHeight];
resultat.adresse = location.href;
return resultat;
