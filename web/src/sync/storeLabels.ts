import { STORE_LABELS } from '@tvh/common/stores/storeCatalogue';

// The user-facing name of each local store, used by every sync message and the Sync Centre:
// the label its declaration gives, else its name spelled out.
export function storeDisplayName(store: string): string {
  if (!store) return 'Other';
  const label = STORE_LABELS.get(store);
  if (label !== undefined) return label;
  const spaced = store.replace(/_/g, ' ');
  return spaced.charAt(0).toUpperCase() + spaced.slice(1);
}
