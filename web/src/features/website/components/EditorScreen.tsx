// The frame of a section screen: "Loading…" until the site has arrived, its title and hint.
import type { ReactNode } from 'react';
import { KitPage } from '@/ui/kit';
import { useWebsite } from '../WebsiteProvider';
import styles from '../website.module.css';

export const LOAD_FAILED =
  "Couldn't load your website. The website editor needs an internet connection.";

export function EditorScreen({
  title,
  hint,
  ready,
  children,
}: {
  title: string;
  hint: string;
  ready: boolean;
  children?: ReactNode;
}) {
  const { site, loading } = useWebsite();
  let body: ReactNode = children;
  if (loading || (site && !ready)) body = <p className={styles.muted}>Loading…</p>;
  else if (!site) body = <p className={styles.problem}>{LOAD_FAILED}</p>;
  return (
    <KitPage title={title} hint={hint}>
      <div className={styles.stack}>{body}</div>
    </KitPage>
  );
}
