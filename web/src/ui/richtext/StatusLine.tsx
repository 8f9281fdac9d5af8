import { nounFor } from '@tvh/common/naming/counted';
import type { TextCounts } from './textCounts';
import styles from './RichTextEditor.module.css';

/** Words and characters under the text, warning as the limit comes near. */
export function StatusLine({ counts, max }: { counts: TextCounts; max?: number }) {
  const { char, words } = counts;
  const limited = max !== undefined;
  const near = limited && char > 0.9 * max;
  return (
    <div className={styles.status} aria-live="polite">
      <span>
        {words} {nounFor(words, 'word', 'words')}
      </span>
      <span aria-hidden="true"> · </span>
      <span className={near ? styles.warning : undefined} data-testid="char-count">
        {char}
        {limited ? ` / ${max}` : ''} {nounFor(char, 'char', 'chars')}
      </span>
      <span className={styles.tip}>Tip: click a formula to change it</span>
      {limited && (
        <span className={char >= max ? styles.warning : undefined}>{max - char} remaining</span>
      )}
    </div>
  );
}
