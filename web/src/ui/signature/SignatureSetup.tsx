import { useQuery } from '@apollo/client';
import { useRef, useState, type ChangeEvent } from 'react';
import { MY_SIGNATURE, SET_MY_SIGNATURE } from '../../sync/operations/signatureDocuments';
import { useIsOnline } from '../data/onlineFlag';
import { useServerMutation } from '../data/useServerMutation';
import { postToServer, type PostBody } from '../images/postToServer';
import { KitButton } from '../kit/KitButton';
import { useNotify } from '../kit/useNotify';
import { SignaturePad } from './SignaturePad';
import { PAD_HEIGHT, PAD_WIDTH, type Stroke } from './signatureStrokes';
import styles from './SignatureSetup.module.css';

export interface SignatureSetupProps {
  description?: string;
  /** The link of the saved signature image, or '' once it is removed. */
  onSaved?: (url: string) => void;
}

const PHOTO_TYPES = 'image/png,image/jpeg,image/webp';

const messageOf = (err: unknown) => {
  const m = (err as { message?: unknown } | null)?.message;
  return typeof m === 'string' && m ? m : null;
};

/** The signed-in person's signature: drawn on a pad or photographed, stored on the server. */
export function SignatureSetup(props: SignatureSetupProps) {
  const online = useIsOnline();
  if (!online)
    return (
      <p className={styles.offline}>Connect to the internet to view or change your signature.</p>
    );
  return <OnlineSignatureSetup {...props} />;
}

function OnlineSignatureSetup({ description, onSaved }: SignatureSetupProps) {
  const notify = useNotify();
  const { data, loading, refetch } = useQuery(MY_SIGNATURE, {
    fetchPolicy: 'cache-and-network',
  });
  const [setSignature] = useServerMutation(SET_MY_SIGNATURE);
  const [busy, setBusy] = useState(false);
  const [padOpen, setPadOpen] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const fileInput = useRef<HTMLInputElement | null>(null);
  const current = data?.mySignature ?? '';

  const store = async (url: string | null) => {
    await setSignature({ variables: { url } });
    await refetch().catch(() => undefined);
  };

  const save = async (body: PostBody) => {
    setError(null);
    setBusy(true);
    try {
      const reply = await postToServer(body, '/signature');
      const link = !(reply instanceof Error) && reply.ok ? reply.link : undefined;
      if (typeof link !== 'string' || !link) {
        setError(messageOf(reply) ?? 'Could not save the signature.');
        return;
      }
      await store(link);
      onSaved?.(link);
      notify('success', 'Signature saved');
      setPadOpen(false);
    } catch (err) {
      setError(messageOf(err) ?? 'Could not save the signature.');
    } finally {
      setBusy(false);
    }
  };

  const useDrawing = (strokes: Stroke[]) =>
    save({ strokes: JSON.stringify({ strokes, width: PAD_WIDTH, height: PAD_HEIGHT }) });

  const choosePhoto = (e: ChangeEvent<HTMLInputElement>) => {
    const file = e.target.files?.[0];
    e.target.value = '';
    if (file) void save({ image: file });
  };

  const remove = async () => {
    setError(null);
    setBusy(true);
    try {
      await store(null);
      onSaved?.('');
      notify('success', 'Signature removed');
    } catch (err) {
      setError(messageOf(err) ?? 'Could not remove the signature.');
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className={styles.block}>
      {description && <p className={styles.description}>{description}</p>}
      <div className={styles.current}>
        {current ? (
          <img className={styles.image} src={current} alt="Your signature" />
        ) : (
          <span className={styles.empty}>{loading ? 'Loading…' : 'No signature yet'}</span>
        )}
      </div>
      {padOpen ? (
        <SignaturePad saving={busy} onUse={useDrawing} onCancel={() => setPadOpen(false)} />
      ) : (
        <div className={styles.actions}>
          <KitButton
            disabled={busy}
            onClick={() => {
              setError(null);
              setPadOpen(true);
            }}
          >
            <span aria-hidden="true">✎</span> Draw signature
          </KitButton>
          <KitButton
            kind="ghost"
            busy={busy}
            busyLabel="Working…"
            onClick={() => fileInput.current?.click()}
          >
            <span aria-hidden="true">⤒</span> Upload a photo
          </KitButton>
          {current && (
            <KitButton kind="ghost" busy={busy} onClick={() => void remove()}>
              <span aria-hidden="true">✕</span> Remove
            </KitButton>
          )}
          <input
            ref={fileInput}
            className={styles.file}
            type="file"
            accept={PHOTO_TYPES}
            aria-label="Signature photo"
            onChange={choosePhoto}
          />
        </div>
      )}
      <p className={styles.hint}>
        For a photo, sign in dark ink on plain white paper. The background is removed for you.
      </p>
      {error && (
        <p className={styles.error} role="alert">
          {error}
        </p>
      )}
    </div>
  );
}
