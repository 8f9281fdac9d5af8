import 'katex/dist/katex.min.css';
import { useEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { DialogFrame } from '../dialog/DialogFrame';
import { dialogButton } from '../dialog/dialogButtons';
import { MatrixBuilder } from './MatrixBuilder';
import { previewFormula } from './mathsPreview';
import {
  MATHS_TABS,
  paletteText,
  paletteTooltip,
  tabOrDefault,
  type PaletteEntry,
} from './mathsPalettes';
import { TruthTableBuilder } from './TruthTableBuilder';
import { typeInto, type TypingTarget } from './typingTarget';
import styles from './MathsDialog.module.css';

export type MathsMode = 'inline' | 'block';

export interface MathsDialogProps {
  defaultTab?: string;
  initialLatex?: string;
  editing?: boolean;
  selectionText?: string;
  defaultMode?: MathsMode;
  onInsert: (latex: string, mode: MathsMode) => void;
  onInsertHtml?: (html: string) => void;
  onClose: () => void;
}

/** Builds a formula from palettes and builders, with a live preview. */
export function MathsDialog({
  defaultTab,
  initialLatex = '',
  editing = false,
  selectionText = '',
  defaultMode = 'inline',
  onInsert,
  onInsertHtml,
  onClose,
}: MathsDialogProps) {
  const [tab, setTab] = useState(() => tabOrDefault(defaultTab));
  const [formula, setFormula] = useState(() =>
    initialLatex === '' && selectionText.trim() !== '' ? selectionText.trim() : initialLatex,
  );
  const [mode, setMode] = useState<MathsMode>(defaultMode);
  const formulaRef = useRef<HTMLTextAreaElement>(null);
  const target = useRef<TypingTarget | null>(null);

  const formulaTarget = (): TypingTarget | null =>
    formulaRef.current ? { element: formulaRef.current, setValue: setFormula } : null;

  useEffect(() => {
    const box = formulaRef.current;
    if (!box) return;
    box.focus();
    box.setSelectionRange(box.value.length, box.value.length);
  }, []);

  const preview = useMemo(() => previewFormula(formula, mode === 'block'), [formula, mode]);
  const canInsert = formula.trim() !== '' && preview.error === null;
  const finish = () => {
    if (canInsert) onInsert(formula.trim(), mode);
  };

  const currentTarget = () => {
    const t = target.current;
    return t && t.element.isConnected ? t : formulaTarget();
  };

  const onPalette = (entry: PaletteEntry) => {
    const t = currentTarget();
    if (t) typeInto(t, (selected) => paletteText(entry, selected));
  };

  const onFormulaKey = (e: KeyboardEvent<HTMLTextAreaElement>) => {
    if (e.key === 'Enter' && (e.ctrlKey || e.metaKey)) {
      e.preventDefault();
      finish();
    } else if (e.key === 'Escape') {
      e.preventDefault();
      onClose();
    }
  };

  const current = MATHS_TABS.find((t) => t.id === tab)!;
  const title = editing ? '∑ Edit formula' : '∑ Insert maths';

  return (
    <DialogFrame
      label="Insert maths"
      title={title}
      onClose={onClose}
      size="large"
      bodyClassName={styles.body}
      footer={
        <>
          {!editing && (
            <div className={styles.modes} role="radiogroup" aria-label="Mode">
              <label>
                <input
                  type="radio"
                  name="maths-mode"
                  checked={mode === 'inline'}
                  onChange={() => setMode('inline')}
                />
                In the line
              </label>
              <label>
                <input
                  type="radio"
                  name="maths-mode"
                  checked={mode === 'block'}
                  onChange={() => setMode('block')}
                />
                On its own line
              </label>
            </div>
          )}
          <span className={dialogButton.spacer} />
          <button type="button" className={dialogButton.secondary} onClick={onClose}>
            Cancel
          </button>
          <button
            type="button"
            className={dialogButton.primary}
            disabled={!canInsert}
            onClick={finish}
          >
            {editing ? 'Save (Ctrl+Enter)' : 'Insert (Ctrl+Enter)'}
          </button>
        </>
      }
    >
      <div className={styles.tabs} role="tablist">
        {MATHS_TABS.map((t) => (
          <button
            key={t.id}
            type="button"
            role="tab"
            aria-selected={t.id === tab}
            className={t.id === tab ? styles.tabOn : styles.tab}
            onClick={() => setTab(t.id)}
          >
            {t.label}
          </button>
        ))}
      </div>
      {current.entries.length > 0 && (
        <div className={styles.palette} role="group" aria-label={current.label}>
          {current.entries.map((entry) => (
            <button
              key={entry.label}
              type="button"
              title={paletteTooltip(entry)}
              className={styles.symbol}
              onMouseDown={(e) => {
                e.preventDefault();
                onPalette(entry);
              }}
            >
              {/* The name is the entry's words shown beneath; the glyph is their picture. */}
              <span className={styles.glyph} aria-hidden="true">
                {entry.glyph}
              </span>
              <span className={styles.symbolLabel}>{entry.label}</span>
            </button>
          ))}
        </div>
      )}
      {/* Builders stay on the page while another tab is shown: their boxes keep their
              texts and stay the typing target of the other tabs' symbols. */}
      <div hidden={tab !== 'matrix'}>
        <MatrixBuilder
          onFocusBox={(t) => (target.current = t)}
          onAdd={(latex) => {
            const t = formulaTarget();
            if (!t) return;
            typeInto(t, () => latex);
            target.current = t;
          }}
        />
      </div>
      <div hidden={tab !== 'logic'}>
        <TruthTableBuilder
          onFocusBox={(t) => (target.current = t)}
          onInsertHtml={editing ? undefined : onInsertHtml}
        />
      </div>
      <label className={styles.formulaLabel}>
        Formula (LaTeX; built by the buttons above, or type it)
        <textarea
          ref={formulaRef}
          className={styles.formula}
          placeholder="e.g.  \frac{-b \pm \sqrt{b^2-4ac}}{2a}"
          spellCheck={false}
          value={formula}
          onChange={(e) => setFormula(e.target.value)}
          onFocus={() => (target.current = formulaTarget())}
          onKeyDown={onFormulaKey}
        />
      </label>
      <div className={styles.previewLabel}>Preview</div>
      <div className={styles.preview} data-testid="maths-preview">
        {preview.error !== null ? (
          <span className={styles.error}>⚠ {preview.error}</span>
        ) : preview.html ? (
          <span dangerouslySetInnerHTML={{ __html: preview.html }} />
        ) : (
          <span className={styles.empty}>the formula appears here…</span>
        )}
      </div>
    </DialogFrame>
  );
}
