// The live preview: the card drawn exactly as it is downloaded, both faces as pictures.
import { useEffect, useRef, useState } from 'react';
import {
  buildCardDocument,
  cardDimensions,
  type CardAssets,
  type CardSchool,
  type IdCard,
  type IdCardSettings,
  type PreparedCard,
} from '@/ui/idCards';
import { KitTabs } from '@/ui/kit';
import { rasterisePdf } from '@/ui/pdf';
import { browserTimers, type Timers } from '@/sync/timers';
import styles from './CardPreview.module.css';

export const PREVIEW_DELAY_MS = 300;
const FACE_PX = 340;

type View = 'both' | 'front' | 'back';

export interface CardPreviewProps {
  card: IdCard;
  school: CardSchool;
  assets: CardAssets;
  settings: IdCardSettings;
  prepare: (card: IdCard) => Promise<PreparedCard>;
  timers?: Timers;
}

export function CardPreview({
  card,
  school,
  assets,
  settings,
  prepare,
  timers = browserTimers,
}: CardPreviewProps) {
  const [faces, setFaces] = useState<string[] | null>(null);
  const [drawing, setDrawing] = useState(true);
  const [failed, setFailed] = useState(false);
  const [view, setView] = useState<View>('both');
  const ticket = useRef(0);

  useEffect(() => {
    const mine = ++ticket.current;
    setDrawing(true);
    const handle = timers.setTimeout(() => {
      (async () => {
        const prepared = await prepare(card);
        const pdf = await buildCardDocument({
          cards: [prepared],
          school,
          assets,
          settings,
          layout: 'card',
        });
        const canvases = await rasterisePdf(pdf, 220);
        return canvases.map((c) => c.toDataURL('image/png'));
      })().then(
        (images) => {
          if (mine !== ticket.current) return;
          setFaces(images);
          setFailed(false);
          setDrawing(false);
        },
        (err: unknown) => {
          if (mine !== ticket.current) return;
          console.error('[IdCardPreview] could not draw the card:', err);
          setFailed(true);
          setDrawing(false);
        },
      );
    }, PREVIEW_DELAY_MS);
    return () => timers.clearTimeout(handle);
  }, [assets, card, prepare, school, settings, timers]);

  const dims = cardDimensions(settings);
  const faceW = dims.widthMm + 2 * dims.bleedMm;
  const faceH = dims.heightMm + 2 * dims.bleedMm;
  const scale = FACE_PX / Math.max(faceW, faceH);
  const size = { width: Math.round(faceW * scale), height: Math.round(faceH * scale) };
  const cut = {
    left: Math.round(dims.bleedMm * scale),
    top: Math.round(dims.bleedMm * scale),
    width: Math.round(dims.widthMm * scale),
    height: Math.round(dims.heightMm * scale),
  };
  const bleed = dims.bleedMm > 0;
  const shown = view === 'both' ? [0, 1] : view === 'front' ? [0] : [1];

  return (
    <div className={styles.preview}>
      <KitTabs
        tabs={[
          ['both', 'Front and back'],
          ['front', 'Front'],
          ['back', 'Back'],
        ]}
        value={view}
        onChange={setView}
      />
      {failed ? (
        <p className={styles.failed} role="alert">
          The preview could not be drawn on this computer. The PDF downloads still work.
        </p>
      ) : faces === null ? (
        <p className={styles.drawing}>Drawing…</p>
      ) : (
        <div className={styles.faces} data-drawing={drawing || undefined}>
          {shown.map((i) => (
            <figure key={i} className={styles.face}>
              <div
                className={styles.frame}
                data-rounded={!bleed || undefined}
                data-size={`${size.width}x${size.height}`}
              >
                <img
                  src={faces[i]}
                  alt={i === 0 ? 'Front of the card' : 'Back of the card'}
                  width={size.width}
                  height={size.height}
                  className={styles.image}
                />
                {bleed ? (
                  <svg className={styles.cut} width={size.width} height={size.height} aria-hidden>
                    <rect x={cut.left} y={cut.top} width={cut.width} height={cut.height} />
                  </svg>
                ) : null}
              </div>
              <figcaption className={styles.caption}>{i === 0 ? 'Front' : 'Back'}</figcaption>
            </figure>
          ))}
        </div>
      )}
      {bleed && !failed ? (
        <p className={styles.note}>The dashed line is where the card is cut.</p>
      ) : null}
    </div>
  );
}
