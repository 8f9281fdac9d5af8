// Toggle buttons for choosing class levels (positions in the education system's class list).
import styles from './ClassSelector.module.css';

interface Category {
  name?: unknown;
  classes?: unknown;
}

export interface ClassSelectorProps {
  /** The education system's class names; a level is a position in this list. */
  classes: readonly string[];
  categories?: readonly unknown[];
  selected: readonly number[];
  onChange(levels: number[]): void;
  disabled?: boolean;
}

export const NO_CLASSES_TEXT =
  "This school doesn't have any classes configured under its education system yet.";

interface Group {
  name: string;
  levels: number[];
}

function groupsOf(classes: readonly string[], categories: readonly unknown[]): Group[] | null {
  const named = categories.filter(
    (c): c is Category => !!c && typeof c === 'object' && Array.isArray((c as Category).classes),
  );
  if (named.length === 0) return null;
  return named.map((c) => ({
    name: typeof c.name === 'string' ? c.name : '',
    levels: (c.classes as unknown[])
      .map((name) => classes.indexOf(String(name)))
      .filter((level) => level >= 0),
  }));
}

export function ClassSelector({
  classes,
  categories = [],
  selected,
  onChange,
  disabled,
}: ClassSelectorProps) {
  if (classes.length === 0) return <p className={styles.empty}>{NO_CLASSES_TEXT}</p>;

  const toggle = (level: number) => {
    const next = selected.includes(level)
      ? selected.filter((l) => l !== level)
      : [...selected, level];
    onChange([...next].sort((a, b) => a - b));
  };

  const button = (level: number) => {
    const on = selected.includes(level);
    return (
      <button
        key={level}
        type="button"
        className={on ? `${styles.toggle} ${styles.on}` : styles.toggle}
        aria-pressed={on}
        disabled={disabled}
        onClick={() => toggle(level)}
      >
        {classes[level]}
      </button>
    );
  };

  const groups = groupsOf(classes, categories);
  if (!groups) {
    return (
      <div className={styles.row} role="group" aria-label="Classes">
        {classes.map((_name, level) => button(level))}
      </div>
    );
  }
  return (
    <div className={styles.groups}>
      {groups.map((group, i) => (
        <div
          key={`${group.name}-${i}`}
          className={styles.group}
          role="group"
          aria-label={group.name}
        >
          <span className={styles.groupName}>{group.name}</span>
          <div className={styles.row}>{group.levels.map(button)}</div>
        </div>
      ))}
    </div>
  );
}
