import { useEffect, useRef, useState, type PointerEvent } from 'react';
import { KitButton } from '../kit/KitButton';
import {
  drawStrokes,
  padBitmapSize,
  toPadPoint,
  type PadContext,
  type Stroke,
} from './signatureStrokes';
import styles from './SignatureSetup.module.css';

export interface SignaturePadProps {
  saving: boolean;
  onUse: (strokes: Stroke[]) => void;
  onCancel: () => void;
}

const pixelRatio = () => globalThis.devicePixelRatio || 1;

/** Draw a signature with the mouse, a pen or a finger. */
export function SignaturePad({ saving, onUse, onCancel }: SignaturePadProps) {
  const canvas = useRef<HTMLCanvasElement | null>(null);
  const [strokes, setStrokes] = useState<Stroke[]>([]);
  const drawing = useRef(false);
  const size = padBitmapSize(pixelRatio());

  useEffect(() => {
    const ctx = canvas.current?.getContext('2d') as PadContext | null | undefined;
    if (ctx) drawStrokes(ctx, strokes, pixelRatio());
  }, [strokes]);

  const pointOf = (e: PointerEvent<HTMLCanvasElement>) =>
    toPadPoint(e.clientX, e.clientY, e.currentTarget.getBoundingClientRect());

  const down = (e: PointerEvent<HTMLCanvasElement>) => {
    e.preventDefault();
    e.currentTarget.setPointerCapture?.(e.pointerId);
    drawing.current = true;
    const point = pointOf(e);
    setStrokes((s) => [...s, [point]]);
  };
  const move = (e: PointerEvent<HTMLCanvasElement>) => {
    if (!drawing.current) return;
    const point = pointOf(e);
    setStrokes((s) => (s.length ? [...s.slice(0, -1), [...s[s.length - 1], point]] : s));
  };
  const end = () => {
    drawing.current = false;
  };

  return (
    <div className={styles.pad}>
      <canvas
        ref={canvas}
        className={styles.canvas}
        width={size.width}
        height={size.height}
        aria-label="Signature pad. Draw your signature here."
        role="img"
        onPointerDown={down}
        onPointerMove={move}
        onPointerUp={end}
        onPointerCancel={end}
      />
      <p className={styles.hint}>Sign inside the box with your mouse, pen or finger.</p>
      <div className={styles.actions}>
        <KitButton
          busy={saving}
          disabled={strokes.length === 0}
          onClick={() => onUse(strokes)}
          busyLabel="Saving…"
        >
          Use this signature
        </KitButton>
        <KitButton kind="ghost" disabled={saving} onClick={() => setStrokes([])}>
          <span aria-hidden="true">⌫</span> Clear
        </KitButton>
        <KitButton kind="ghost" disabled={saving} onClick={onCancel}>
          Cancel
        </KitButton>
      </div>
    </div>
  );
}
