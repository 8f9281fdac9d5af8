// The designer dialog: the cards' settings tried out against a live preview, saved as the
// school's default, and the downloads for a card maker.
import { useCallback, useEffect, useId, useMemo, useState } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { enqueueDownload } from '@/ui/downloads';
import {
  BRANDING_PICTURE,
  CardSettingsForm,
  brandingKey,
  brandingOf,
  cardPhotos,
  cardSchoolOf,
  prepareCard,
  sameCardSettings,
  useCardSettings,
  validateCardSettings,
  type CardAssets,
  type IdCard,
} from '@/ui/idCards';
import { KitButton, useNotify, useSchoolId } from '@/ui/kit';
import { canvasToPng, rasterisePdf } from '@/ui/pdf';
import { useAppSelector } from '@/ui/store/hooks';
import { cardDisplayName } from './cardFilters';
import { BUSY_TEXT, makeCardFile, type DownloadKind } from './cardDownloads';
import { CardPreview } from './CardPreview';
import styles from './IdCardDesigner.module.css';

const DOWNLOAD_HINT =
  'Card PDF: one page per side at the exact card size, for a card maker. A4 sheets: cut lines, backs mirrored for double-sided printing. Images: 300 dpi PNG.';

const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

async function rasteriseToPng(pdf: Blob, dpi: number): Promise<Blob[]> {
  const canvases = await rasterisePdf(pdf, dpi);
  return Promise.all(canvases.map(canvasToPng));
}

export interface IdCardDesignerProps {
  cards: IdCard[];
  onClose: () => void;
}

export function IdCardDesigner({ cards, onClose }: IdCardDesignerProps) {
  const notify = useNotify();
  const online = useIsOnline();
  const schoolId = useSchoolId('admin');
  const schoolRecord = useAppSelector((s) => s.school.school);
  const school = useMemo(() => cardSchoolOf(schoolRecord), [schoolRecord]);
  const settings = useCardSettings(schoolId, online);
  const [assets, setAssets] = useState<CardAssets | null>(null);
  const [index, setIndex] = useState(0);
  const [busy, setBusy] = useState<string | null>(null);
  const [savingDefault, setSavingDefault] = useState(false);
  const titleId = useId();

  useEffect(() => {
    let live = true;
    const branding = brandingOf(schoolRecord);
    const get = (k: 'logo' | 'signature' | 'stamp') =>
      cardPhotos.get(branding[k], BRANDING_PICTURE, brandingKey(k, schoolId));
    Promise.all([get('logo'), get('signature'), get('stamp')]).then(([logo, signature, stamp]) => {
      if (live) setAssets({ logo, signature, stamp });
    });
    return () => {
      live = false;
    };
  }, [schoolId, schoolRecord]);

  const prepare = useCallback((card: IdCard) => prepareCard(card, cardPhotos), []);
  const problem = validateCardSettings(settings.draft);
  const changed = !sameCardSettings(settings.draft, settings.saved);
  const working = busy !== null || savingDefault;

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape' && !working) onClose();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [onClose, working]);

  const saveDefault = async () => {
    setSavingDefault(true);
    try {
      await settings.saveDraft();
      notify('success', "Saved as the school's default card.");
    } catch (err) {
      notify('error', (err instanceof Error && err.message) || "Couldn't save the default.");
    } finally {
      setSavingDefault(false);
    }
  };

  const download = async (what: DownloadKind) => {
    if (working || problem || !assets) return;
    setBusy(what === 'png' ? `Drawing images… 1 of ${cards.length}` : BUSY_TEXT[what]);
    await pause(30);
    try {
      const file = await makeCardFile(what, {
        cards,
        prepare,
        school,
        assets,
        settings: settings.draft,
        rasterise: rasteriseToPng,
        onProgress: setBusy,
      });
      enqueueDownload({ kind: 'blob', blob: file.blob, fileName: file.fileName });
    } catch (err) {
      console.error('[IdCardDesigner] download failed:', err);
      notify('error', (err instanceof Error && err.message) || "Couldn't prepare the file.");
    } finally {
      setBusy(null);
    }
  };

  const card = cards[Math.min(index, cards.length - 1)];
  const subtitle = `${cards.length === 1 ? cardDisplayName(cards[0]) : `${cards.length} cards`} · what you see here is what is downloaded.`;
  const ready = settings.ready && assets !== null;

  return (
    <div className={styles.backdrop}>
      <div className={styles.dialog} role="dialog" aria-modal="true" aria-labelledby={titleId}>
        <header className={styles.head}>
          <h2 id={titleId} className={styles.title}>
            ID card preview
          </h2>
          <p className={styles.subtitle}>{subtitle}</p>
        </header>
        {!ready ? (
          <p className={styles.loading}>Loading…</p>
        ) : (
          <div className={styles.body}>
            <div className={styles.previewColumn}>
              {cards.length > 1 ? (
                <div className={styles.stepper}>
                  <KitButton
                    kind="ghost"
                    disabled={index === 0}
                    onClick={() => setIndex((i) => i - 1)}
                  >
                    Previous
                  </KitButton>
                  <span className={styles.position}>
                    {cardDisplayName(card)} ({index + 1} of {cards.length})
                  </span>
                  <KitButton
                    kind="ghost"
                    disabled={index >= cards.length - 1}
                    onClick={() => setIndex((i) => i + 1)}
                  >
                    Next
                  </KitButton>
                </div>
              ) : null}
              <CardPreview
                card={card}
                school={school}
                assets={assets}
                settings={problem ? settings.saved : settings.draft}
                prepare={prepare}
              />
            </div>
            <div className={styles.settingsColumn}>
              {settings.notes.map((n) => (
                <p key={n} className={styles.notice}>
                  {n}
                </p>
              ))}
              {settings.error ? <p className={styles.error}>{settings.error}</p> : null}
              <CardSettingsForm
                value={settings.draft}
                onChange={settings.setDraft}
                disabled={working}
              />
              <div className={styles.defaultRow}>
                <KitButton
                  kind="ghost"
                  busy={working}
                  disabled={!changed || !!problem || !online}
                  onClick={() => void saveDefault()}
                >
                  {savingDefault ? 'Saving…' : 'Save as default'}
                </KitButton>
                <KitButton
                  kind="ghost"
                  disabled={!changed || working}
                  onClick={() => settings.setDraft(settings.saved)}
                >
                  Back to the default
                </KitButton>
              </div>
            </div>
          </div>
        )}
        <footer className={styles.footer}>
          <p className={styles.hint} role={busy ? 'status' : undefined}>
            {busy ?? DOWNLOAD_HINT}
          </p>
          <div className={styles.buttons}>
            <KitButton kind="ghost" disabled={working} onClick={onClose}>
              Close
            </KitButton>
            <KitButton
              kind="ghost"
              busy={working}
              disabled={!ready || !!problem}
              onClick={() => void download('png')}
            >
              Download PNG images
            </KitButton>
            <KitButton
              kind="ghost"
              busy={working}
              disabled={!ready || !!problem}
              onClick={() => void download('sheet')}
            >
              Download A4 sheets
            </KitButton>
            <KitButton
              busy={working}
              disabled={!ready || !!problem}
              onClick={() => void download('card')}
            >
              Download card PDF
            </KitButton>
          </div>
        </footer>
      </div>
    </div>
  );
}
