// A titled panel of an asset page, with optional actions on its heading line.
import type { ReactNode } from 'react';
import styles from './AssetForm.module.css';

export function AssetSection({
  title,
  actions,
  children,
}: {
  title: ReactNode;
  actions?: ReactNode;
  children?: ReactNode;
}) {
  return (
    <section className={styles.section} aria-label={typeof title === 'string' ? title : undefined}>
      <div className={styles.sectionHead}>
        <h2 className={styles.sectionTitle}>{title}</h2>
        {actions}
      </div>
      {children}
    </section>
  );
}
