// A row of figure tiles; a tile in the bad tone draws its figure in the danger colour.
import type { ReactNode } from 'react';
import styles from './Oversight.module.css';

export interface Tile {
  figure: ReactNode;
  caption: string;
  bad?: boolean;
}

export function Tiles({ tiles }: { tiles: readonly Tile[] }) {
  return (
    <div className={styles.tiles}>
      {tiles.map((t) => (
        <div key={t.caption} className={styles.tile} role="group" aria-label={t.caption}>
          <span className={t.bad ? styles.figureBad : styles.figure}>{t.figure}</span>
          <span className={styles.caption}>{t.caption}</span>
        </div>
      ))}
    </div>
  );
}

/** A count drawn in the bad tone when above zero. */
export function BadWhenAbove({ value, limit = 0 }: { value: number; limit?: number }) {
  return <span className={value > limit ? styles.bad : undefined}>{value}</span>;
}
