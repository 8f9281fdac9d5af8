import { useEffect, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';
import { keyboardClick } from './keyboardClick';
import styles from './RichTextEditor.module.css';

export interface ColourPaletteProps {
  title: string;
  icon: ReactNode;
  colours: readonly string[];
  clearLabel: string;
  active?: boolean;
  onPick: (colour: string | null) => void;
}

/**
 * A toolbar button that opens a grid of swatches; a press anywhere else closes it. Opened from
 * the keyboard, focus goes to the first swatch, the arrows walk them and Escape goes back.
 */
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
  const buttonRef = useRef<HTMLButtonElement>(null);
  const menuRef = useRef<HTMLSpanElement>(null);
  const [byKeyboard, setByKeyboard] = useState(false);
  useEffect(() => {
    if (open && byKeyboard)
      menuRef.current?.querySelector<HTMLElement>('[role="menuitem"]')?.focus();
  }, [open, byKeyboard]);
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
  const closeToButton = () => {
    setOpen(false);
    buttonRef.current?.focus();
  };
  const onMenuKey = (event: KeyboardEvent<HTMLSpanElement>) => {
    const items = Array.from(
      menuRef.current?.querySelectorAll<HTMLElement>('[role="menuitem"]') ?? [],
    );
    const at = items.indexOf(event.target as HTMLElement);
    const step: Record<string, number> = {
      ArrowRight: 1,
      ArrowDown: 1,
      ArrowLeft: -1,
      ArrowUp: -1,
    };
    // The toolbar's own arrows stay out of the open palette.
    if (event.key in step || event.key === 'Home' || event.key === 'End') {
      event.preventDefault();
      event.stopPropagation();
      const next =
        event.key === 'Home'
          ? 0
          : event.key === 'End'
            ? items.length - 1
            : (at + step[event.key] + items.length) % items.length;
      items[next]?.focus();
    } else if (event.key === 'Escape') {
      // Only the palette closes, not a dialog around the editor.
      event.preventDefault();
      event.stopPropagation();
      closeToButton();
    } else if (event.key === 'Tab') {
      setOpen(false);
    }
  };
  return (
    <span ref={ref} className={styles.paletteHolder}>
      <button
        ref={buttonRef}
        type="button"
        title={title}
        aria-label={title}
        aria-pressed={!!active}
        aria-haspopup="menu"
        aria-expanded={open}
        className={styles.tool}
        onMouseDown={(e) => {
          e.preventDefault();
          setByKeyboard(false);
          setOpen((o) => !o);
        }}
        onClick={(e) => {
          if (!keyboardClick(e)) return;
          setByKeyboard(true);
          setOpen((o) => !o);
        }}
      >
        <span aria-hidden="true">{icon}</span>
      </button>
      {open && (
        <span
          ref={menuRef}
          className={styles.palette}
          role="menu"
          aria-label={title}
          onKeyDown={onMenuKey}
        >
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
              tabIndex={-1}
              onMouseDown={(e) => {
                e.preventDefault();
                pick(colour);
              }}
              onClick={(e) => {
                if (keyboardClick(e)) pick(colour);
              }}
            />
          ))}
          <button
            type="button"
            role="menuitem"
            className={styles.clearSwatch}
            tabIndex={-1}
            onMouseDown={(e) => {
              e.preventDefault();
              pick(null);
            }}
            onClick={(e) => {
              if (keyboardClick(e)) pick(null);
            }}
          >
            {clearLabel}
          </button>
        </span>
      )}
    </span>
  );
}
