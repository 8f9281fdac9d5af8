import { useEffect, useId, useRef, useState } from 'react';
import { useAppDispatch } from '../store/hooks';
import { notificationPayload, setNotification } from '../store/notificationSlice';
import { dialogButton } from '../dialog/dialogButtons';
import { FieldError } from '../kit/KitField';
import { useFocusWhenShown } from '../kit/useFocusWhenShown';
import { ImageCropper } from './ImageCropper';
import { isOfflineImageRef, offlineImages } from './offlineImageStore';
import { postToServer, uploadOutcome } from './postToServer';
import { UploadInput } from './UploadInput';
import styles from './Upload.module.css';

export interface UploadProps {
  image?: string | null;
  addHandler?: (ref: string) => void;
  cancelHandler?: () => void;
  heading?: string;
  uploadPlaceholder?: string;
  allowUrl?: boolean;
  isTouched?: boolean;
  id?: string;
  folder?: string;
  isOnline?: boolean;
  enableCrop?: boolean;
  path?: string;
  className?: string;
}

const DEFAULT_PLACEHOLDER = 'Image (Must be less than 2mb)';
const RETRY_TEXT = 'Select another image and try again or reopen page';
const OFFLINE_SAVED = "You're offline — image saved locally and will be uploaded when back online.";

type UrlState = 'idle' | 'ok' | 'bad';

/** Where the focus goes once the field shows the control it waits for. */
type FocusTarget = 'add' | 'cancel' | 'picker';

/** An object URL that is released when replaced and when the field goes away. */
function useObjectUrl() {
  const current = useRef<string | null>(null);
  const release = () => {
    if (current.current) URL.revokeObjectURL(current.current);
    current.current = null;
  };
  useEffect(() => release, []);
  return {
    make(blob: Blob): string {
      release();
      current.current = URL.createObjectURL(blob);
      return current.current;
    },
    release,
  };
}

/** The image field: picks, crops and uploads a picture, or keeps it offline. */
export function Upload({
  image,
  addHandler = () => {},
  cancelHandler = () => {},
  heading,
  uploadPlaceholder = DEFAULT_PLACEHOLDER,
  allowUrl = false,
  isTouched = false,
  id = 'image',
  folder = 'general',
  isOnline = true,
  enableCrop = true,
  path,
  className,
}: UploadProps) {
  const dispatch = useAppDispatch();
  const toast = (result: 'error' | 'info', message: string) =>
    dispatch(setNotification(notificationPayload(result, message)));
  const [mode, setMode] = useState<'file' | 'url'>('file');
  const [value, setValue] = useState<string | null>(null);
  const [preview, setPreview] = useState<string | null>(null);
  const [added, setAdded] = useState(false);
  const [pickerText, setPickerText] = useState(uploadPlaceholder);
  const [loading, setLoading] = useState(false);
  const [cropSrc, setCropSrc] = useState<string | null>(null);
  const [url, setUrl] = useState('');
  const [urlState, setUrlState] = useState<UrlState>('idle');
  const previewUrl = useObjectUrl();
  const cropUrl = useObjectUrl();
  const previewRef = useRef<HTMLDivElement>(null);
  const addRef = useRef<HTMLButtonElement>(null);
  const cancelRef = useRef<HTMLButtonElement>(null);
  const focusWhenShown = useFocusWhenShown();
  // The control a person used is often replaced (the picker by the picture, Add by Remove).
  const focusSoon = (target: FocusTarget) =>
    focusWhenShown(() =>
      target === 'add'
        ? addRef.current
        : target === 'cancel'
          ? cancelRef.current
          : previewRef.current?.querySelector<HTMLInputElement>('input[type=file]'),
    );

  // The field shows the record's current image; an offline one comes from the offline store.
  useEffect(() => {
    if (image === undefined) return;
    let live = true;
    setValue(image || null);
    setAdded(!!image);
    previewUrl.release();
    if (!image) setPreview(null);
    else if (isOfflineImageRef(image)) {
      setPreview(null);
      void offlineImages.get(image).then((record) => {
        if (live && record) setPreview(previewUrl.make(record.blob));
      });
    } else setPreview(image);
    return () => {
      live = false;
    };
    // The object-URL holder is stable for the field's life.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [image]);

  // A typed address is test-loaded after every change.
  useEffect(() => {
    if (mode !== 'url' || url === '') {
      setUrlState('idle');
      return;
    }
    let live = true;
    const probe = new Image();
    probe.onload = () => live && setUrlState('ok');
    probe.onerror = () => live && setUrlState('bad');
    probe.src = url;
    return () => {
      live = false;
    };
  }, [mode, url]);

  const store = async (blob: Blob) => {
    if (!isOnline) {
      try {
        const ref = await offlineImages.store(blob, folder);
        setValue(ref);
        setPreview(previewUrl.make(blob));
        setAdded(false);
        focusSoon('add');
        toast('info', OFFLINE_SAVED);
      } catch (err) {
        console.error('[Upload] offline store failed:', err);
        focusSoon('picker');
        toast('error', 'Failed to save image locally.');
      }
      return;
    }
    setLoading(true);
    const outcome = uploadOutcome(await postToServer({ image: blob, folder }, '/image'));
    setLoading(false);
    if ('link' in outcome) {
      previewUrl.release();
      setValue(outcome.link);
      setPreview(outcome.link);
      setAdded(false);
      focusSoon('add');
    } else {
      setPickerText(RETRY_TEXT);
      focusSoon('picker');
      toast('error', outcome.message);
    }
  };

  const onPicked = (file: File) => {
    if (enableCrop) setCropSrc(cropUrl.make(file));
    else void store(file);
  };

  // The crop dialog would hand the focus back to the picker, which the picture replaces.
  const closeCrop = (then: FocusTarget) => {
    cropUrl.release();
    setCropSrc(null);
    focusSoon(then);
  };

  const reset = () => {
    previewUrl.release();
    setValue(null);
    setPreview(null);
    setUrl('');
    setPickerText(uploadPlaceholder);
    setAdded(false);
  };

  const add = () => {
    const chosen = mode === 'url' ? url : value;
    if (!chosen) return;
    addHandler(chosen);
    if (image === undefined) reset();
    else setAdded(true);
    focusSoon(image === undefined ? 'picker' : 'cancel');
  };

  const cancel = () => {
    if (mode === 'url') setUrl('');
    else {
      previewUrl.release();
      setValue(null);
      setPreview(null);
      setPickerText(uploadPlaceholder);
    }
    setAdded(false);
    focusSoon('picker');
    cancelHandler();
  };

  const hasValue = mode === 'url' ? urlState === 'ok' : !!value;
  const headingId = useId();
  const errorId = useId();
  const refused = isTouched && !image;

  return (
    // The heading names the field (a group), not a section of the page: it is no heading.
    <div
      className={[styles.field, className].filter(Boolean).join(' ')}
      role={heading ? 'group' : undefined}
      aria-labelledby={heading ? headingId : undefined}
    >
      {heading && (
        <p id={headingId} className={styles.heading}>
          {heading}
        </p>
      )}
      {allowUrl && (
        <div className={styles.modes} role="group" aria-label="Image source">
          <button
            type="button"
            aria-pressed={mode === 'file'}
            className={mode === 'file' ? styles.chipOn : styles.chip}
            onClick={() => setMode('file')}
          >
            File Upload
          </button>
          <button
            type="button"
            aria-pressed={mode === 'url'}
            className={mode === 'url' ? styles.chipOn : styles.chip}
            onClick={() => setMode('url')}
          >
            URL
          </button>
        </div>
      )}
      {!isOnline && (
        <p className={styles.offline}>
          Offline — images will be uploaded automatically when back online
        </p>
      )}
      {mode === 'file' ? (
        <div className={styles.preview} ref={previewRef}>
          {loading ? (
            <span className={styles.balls} role="status" aria-label="Uploading">
              <i />
              <i />
              <i />
            </span>
          ) : preview ? (
            <img src={preview} alt="Selected" className={styles.image} />
          ) : (
            <UploadInput
              id={id}
              value={null}
              setValue={onPicked}
              placeholderIfValid={pickerText}
              placeholderIfInvalid={pickerText}
              IsTouched={refused}
              path={path}
              describedBy={refused ? errorId : undefined}
            />
          )}
        </div>
      ) : (
        <>
          <input
            className={styles.urlInput}
            placeholder="Image url"
            aria-label="Image url"
            // The typed address is kept exactly as typed.
            value={url}
            autoFocus
            onChange={(e) => setUrl(e.target.value)}
          />
          <div className={styles.preview}>
            {urlState === 'ok' ? (
              <img src={url} alt="Selected" className={styles.image} />
            ) : (
              <span className={styles.previewText}>
                {urlState === 'bad'
                  ? 'Image does not exist. Check the url.'
                  : 'Image will appear here'}
              </span>
            )}
          </div>
        </>
      )}
      {refused && mode === 'file' && !preview && !loading ? (
        <FieldError id={errorId}>Required</FieldError>
      ) : null}
      {hasValue && (
        <div className={styles.buttons}>
          {!added && (
            <button type="button" ref={addRef} className={dialogButton.primary} onClick={add}>
              Add
            </button>
          )}
          <button type="button" ref={cancelRef} className={dialogButton.secondary} onClick={cancel}>
            {added ? 'Remove' : 'Cancel'}
          </button>
        </div>
      )}
      {cropSrc && (
        <ImageCropper
          src={cropSrc}
          onCancel={() => closeCrop('picker')}
          onCrop={(blob) => {
            closeCrop('add');
            void store(blob);
          }}
        />
      )}
    </div>
  );
}
