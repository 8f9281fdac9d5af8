import { useEffect, useRef, useState, type ReactNode } from 'react';
import styles from './RichTextEditor.module.css';

export interface ColourPaletteProps {
  title: string;
  icon: ReactNode;
  colours: readonly string[];
  clearLabel: string;
  active?: boolean;
  onPick: (colour: string | null) => void;
}

/** A toolbar button that opens a grid of swatches; a press anywhere else closes it. */
export function ColourPalette({
  title,
  icon,
  colours,
  clearLabel,
  active,
  onPick,
}: ColourPaletteProps) {
  const [open, setOpen] = useState(false);
  const ref = useRef<HTMLSpanElement>(null);
  useEffect(() => {
    if (!open) return;
    const close = (event: MouseEvent) => {
      if (!ref.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener('mousedown', close);
    return () => document.removeEventListener('mousedown', close);
  }, [open]);
  const pick = (colour: string | null) => {
    onPick(colour);
    setOpen(false);
  };
  return (
    <span ref={ref} className={styles.paletteHolder}>
      <button
        type="button"
        title={title}
        aria-label={title}
        aria-pressed={!!active}
        aria-expanded={open}
        className={styles.tool}
        onMouseDown={(e) => {
          e.preventDefault();
          setOpen((o) => !o);
        }}
      >
        <span aria-hidden="true">{icon}</span>
      </button>
      {open && (
        <span className={styles.palette} role="menu" aria-label={title}>
          {colours.map((colour) => (
            <button
              key={colour}
              type="button"
              role="menuitem"
              title={colour}
              aria-label={colour}
              className={styles.swatch}
              // The swatch shows its own colour: data, not an ad-hoc style of the page.
              style={{ background: colour }}
              onMouseDown={(e) => {
                e.preventDefault();
                pick(colour);
              }}
            />
          ))}
          <button
            type="button"
            role="menuitem"
            className={styles.clearSwatch}
            onMouseDown={(e) => {
              e.preventDefault();
              pick(null);
            }}
          >
            {clearLabel}
          </button>
        </span>
      )}
    </span>
  );
}
