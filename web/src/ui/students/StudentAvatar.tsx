// A student's photo, or the initials while there is none (or it cannot be read).
import { useEffect, useState, type ComponentType } from 'react';
import { isOfflineImageRef } from '../images/offlineImageStore';
import { resolveImageDataUri } from '../images/resolveImageDataUri';
import styles from './StudentAvatar.module.css';
import type { StudentRow } from './studentFacts';

export interface AvatarProps {
  student: StudentRow;
  size?: 'small' | 'large';
}

export type AvatarComponent = ComponentType<AvatarProps>;

function initialsOf(student: StudentRow): string {
  const first = typeof student.firstName === 'string' ? student.firstName.trim() : '';
  const last = typeof student.lastName === 'string' ? student.lastName.trim() : '';
  return `${first.charAt(0)}${last.charAt(0)}`.toUpperCase() || '?';
}

/** The photo's source: web addresses as they are; images kept offline read from their store. */
function useImageSource(ref: unknown): string | null {
  const text = typeof ref === 'string' && ref !== '' ? ref : null;
  const offline = text !== null && isOfflineImageRef(text);
  const [resolved, setResolved] = useState<string | null>(null);
  useEffect(() => {
    if (!offline) return;
    let live = true;
    void resolveImageDataUri(text).then((uri) => {
      if (live) setResolved(uri);
    });
    return () => {
      live = false;
    };
  }, [text, offline]);
  return offline ? resolved : text;
}

export function StudentAvatar({ student, size = 'small' }: AvatarProps) {
  const source = useImageSource(student.image);
  const [broken, setBroken] = useState(false);
  const className = `${styles.avatar} ${styles[size]}`;
  if (source && !broken) {
    return <img className={className} src={source} alt="" onError={() => setBroken(true)} />;
  }
  return (
    <span className={`${className} ${styles.initials}`} aria-hidden>
      {initialsOf(student)}
    </span>
  );
}
