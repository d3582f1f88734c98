import { vi } from 'vitest';

/**
 * Runs `action` with the clock set to `iso` (only `Date` is faked, so IndexedDB's own timers
 * still run): records written inside carry that time as their last change.
 */
export async function aLaDate<T>(iso: string, action: () => Promise<T>): Promise<T> {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(iso));
  try {
    return await action();
  } finally {
    vi.useRealTimers();
  }
}
