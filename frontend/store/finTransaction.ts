/**
 * The end of an IndexedDB transaction as a promise: resolved once it has committed, rejected
 * with its error once it has aborted.
 */
export function finTransaction(transaction: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onabort = () => reject(transaction.error ?? new DOMException('Transaction interrompue', 'AbortError'));
  });
}
