// Parts every asset item page shares: its top bar, the note when the server copy could not be
// read, and the page shown in place of an item that is not there.
import { Pencil, RefreshCw } from 'lucide-react';
import { KitBadge, KitButton, MissingRecord } from '@/ui/kit';
import styles from './AssetForm.module.css';

export function AssetPageActions({
  online,
  onRefresh,
  onEdit,
}: {
  online: boolean;
  onRefresh: () => void;
  onEdit: () => void;
}) {
  return (
    <>
      <KitBadge tone={online ? 'ok' : 'warn'}>{online ? 'Online' : 'Offline'}</KitBadge>
      <KitButton kind="ghost" onClick={onRefresh}>
        <RefreshCw size={16} aria-hidden /> Refresh
      </KitButton>
      <KitButton kind="ghost" onClick={onEdit}>
        <Pencil size={16} aria-hidden /> Edit
      </KitButton>
    </>
  );
}

/** Said only online: offline the copy kept here is all there is. */
export function LiveDataWarning({ online, error }: { online: boolean; error?: Error | null }) {
  if (!online || !error) return null;
  return (
    <p role="alert" className={styles.warn}>
      {`Live data could not be refreshed (${error.message}). Showing the last synced copy.`}
    </p>
  );
}

export function MissingAsset({ title, text }: { title: string; text: string }) {
  return <MissingRecord title={title} text={text} />;
}

/** What an item page says while its item is not there: still loading, or not found. */
export function notShownText(
  noun: string,
  { loading, online }: { loading: boolean; online: boolean },
) {
  if (loading) return `Loading ${noun}…`;
  return online
    ? `This ${noun} could not be found.`
    : `No local record for this ${noun}, and you're offline.`;
}
