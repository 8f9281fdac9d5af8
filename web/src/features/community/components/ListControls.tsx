// The controls the community lists share: syncing, searching by a category, the empty line,
// the pending-sync mark and the card buttons.
import { RefreshCw } from 'lucide-react';
import { KitButton, KitInput, KitSelect, KitToolbar } from '@/ui/kit';
import layout from './communityLayout.module.css';

/** Asks the server now; offline there is nothing to ask. */
export function SyncNowButton({ online, onSync }: { online: boolean; onSync(): void }) {
  return (
    <KitButton kind="ghost" disabled={!online} onClick={onSync}>
      <RefreshCw size={16} aria-hidden="true" /> {online ? 'Sync now' : 'Offline'}
    </KitButton>
  );
}

export function SearchAndCategory({
  noun,
  search,
  onSearch,
  category,
  options,
  onCategory,
}: {
  /** What the list holds, in the plural: "clubs", "policies". */
  noun: string;
  search: string;
  onSearch(value: string): void;
  category: string;
  options: ReadonlyArray<readonly [string, string]>;
  onCategory(value: string): void;
}) {
  return (
    <KitToolbar>
      <KitInput
        aria-label={`Search ${noun}`}
        placeholder={`Search ${noun}…`}
        value={search}
        onChange={(e) => onSearch(e.target.value)}
      />
      <KitSelect
        aria-label="Category"
        value={category}
        placeholder="All categories"
        options={options}
        onChange={(e) => onCategory(e.target.value)}
      />
    </KitToolbar>
  );
}

/** The line an empty list shows: its message once the first read is done, else loading. */
export function EmptyList({
  ready,
  empty,
  loading,
}: {
  ready: boolean;
  empty: string;
  loading: string;
}) {
  return <p className={layout.empty}>{ready ? empty : loading}</p>;
}

export function PendingMark({ pending }: { pending: unknown }) {
  return pending ? (
    <span className={layout.pending} title="Pending sync" aria-label="Pending sync" />
  ) : null;
}

export function EditDeleteButtons({ onEdit, onDelete }: { onEdit(): void; onDelete(): void }) {
  return (
    <>
      <KitButton kind="ghost" onClick={onEdit}>
        Edit
      </KitButton>
      <KitButton kind="danger" onClick={onDelete}>
        Delete
      </KitButton>
    </>
  );
}
