import { base } from '../store/base';

/** Starts a test on an empty database (the in-memory IndexedDB survives between tests). */
export async function baseVide(): Promise<void> {
  base.close();
  await base.delete();
  await base.open();
}
