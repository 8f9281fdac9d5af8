import { Newspaper } from 'lucide-react';
import { useNavigate } from 'react-router-dom';
import type { HomeTile } from './homeTiles';
import styles from './AdminHome.module.css';

function absolute(path: string): string {
  return path.startsWith('/') ? path : `/admin/${path}`;
}

/** A card that opens its path; without a picture its icon stands in. */
export function Tile({ tile }: { tile: HomeTile }) {
  const navigate = useNavigate();
  const Icon = tile.icon ?? Newspaper;
  return (
    <button type="button" className={styles.tile} onClick={() => navigate(absolute(tile.path))}>
      {tile.image ? (
        <img className={styles.picture} src={tile.image} alt={tile.title} />
      ) : (
        <span className={styles.icon} aria-hidden="true">
          <Icon size={24} strokeWidth={2} />
        </span>
      )}
      <span className={styles.tileTitle}>{tile.title}</span>
      {tile.description ? <span className={styles.description}>{tile.description}</span> : null}
    </button>
  );
}
