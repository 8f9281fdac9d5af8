// The closing lines of a page that makes a new asset: the offline word, the refusal, and the
// buttons, so every kind of asset is made the same way.
import { useNavigate } from 'react-router-dom';
import { KitButton } from '@/ui/kit';
import styles from './AssetForm.module.css';

export function NewAssetFooter({
  noun,
  isOnline,
  problem,
  saving,
  onCreate,
}: {
  /** The asset as named in the texts: "facility", "equipment". */
  noun: string;
  isOnline: boolean;
  problem: string | null;
  saving: boolean;
  onCreate: () => void;
}) {
  const navigate = useNavigate();
  return (
    <>
      {!isOnline ? (
        <p className={styles.warn}>
          You&apos;re offline — the {noun} will be saved locally and synced when you&apos;re back
          online.
        </p>
      ) : null}
      {problem ? (
        <p role="alert" className={styles.alert}>
          {problem}
        </p>
      ) : null}
      <div className={styles.actions}>
        <KitButton kind="ghost" onClick={() => navigate(-1)}>
          Cancel
        </KitButton>
        <KitButton
          onClick={onCreate}
          busy={saving}
          busyLabel="Creating…"
        >{`Create ${noun}`}</KitButton>
      </div>
    </>
  );
}
