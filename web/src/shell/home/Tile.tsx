import { useNavigate } from 'react-router-dom';
import type { HomeTile } from './homeTiles';
import styles from './AdminHome.module.css';

function absolute(path: string): string {
  return path.startsWith('/') ? path : `/admin/${path}`;
}

/** A card that opens its path; without a picture its initial stands in. */
export function Tile({ tile }: { tile: HomeTile }) {
  const navigate = useNavigate();
  return (
    <button type="button" className={styles.tile} onClick={() => navigate(absolute(tile.path))}>
      {tile.image ? (
        <img className={styles.picture} src={tile.image} alt={tile.title} />
      ) : (
        <span className={styles.initial} role="img" aria-label={tile.title}>
          {tile.title.charAt(0).toUpperCase()}
        </span>
      )}
      <span className={styles.tileTitle}>{tile.title}</span>
      {tile.description ? <span className={styles.description}>{tile.description}</span> : null}
    </button>
  );
}
