// Body of an async function run in the window once the start page has loaded (the host's
// self-test hook): reports when the first frame after the load was painted, then stays idle for
// a few seconds so that the bench reads the processes' resident memory at rest.
await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
const peinte = Date.now();
await new Promise((r) => setTimeout(r, 8000));
return { peinte };
