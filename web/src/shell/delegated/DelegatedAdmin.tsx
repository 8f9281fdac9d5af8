// The teacher's and staff member's "Admin" page, and the frame around each delegated screen.
import { useEffect, useRef, useState, type RefObject } from 'react';
import { Link, Outlet, useLocation } from 'react-router-dom';
import { Spinner } from '../../ui/channel/Spinner';
import { KitPage, VisuallyHidden } from '../../ui/kit';
import { DELEGATED_SCREENS } from './delegatedScreens';
import type { StaffRole } from '../../ui/permissions';
import { useDelegatedScreens } from './useDelegatedScreens';
import styles from './DelegatedAdmin.module.css';

export const NO_ADMIN_WORK_TEXT = 'You have not been given any admin work yet.';

export function DelegatedAdminHome({ role }: { role?: StaffRole }) {
  const { screens, loading } = useDelegatedScreens(role ?? 'teacher');
  let body;
  if (loading && screens.length === 0) {
    body = (
      <div className={styles.state} role="status" aria-label="Loading">
        <Spinner />
      </div>
    );
  } else if (screens.length === 0) {
    body = <p className={styles.state}>{NO_ADMIN_WORK_TEXT}</p>;
  } else {
    body = (
      <ul className={styles.cards}>
        {screens.map((s) => (
          <li key={s.to}>
            <Link className={styles.card} to={s.to}>
              <span className={styles.title}>{s.title}</span>
              <span className={styles.about}>{s.about}</span>
            </Link>
          </li>
        ))}
      </ul>
    );
  }
  return (
    <KitPage
      title="Admin"
      hint="What your school's admin has asked you to look after. These screens need an internet connection."
    >
      {body}
    </KitPage>
  );
}

/** Whether the page drawn inside `holder` has a first-level heading. */
function usePageHasTitle(holder: RefObject<HTMLElement | null>): boolean {
  const [has, setHas] = useState(false);
  useEffect(() => {
    const root = holder.current;
    if (!root) return;
    const read = () => setHas(!!root.querySelector('h1'));
    read();
    const watch = new MutationObserver(read);
    watch.observe(root, { childList: true, subtree: true });
    return () => watch.disconnect();
  }, [holder]);
  return has;
}

export function DelegatedScreenFrame() {
  // "." is this frame's own path, the Admin list: the frame is a pathless route under it, so ".."
  // would climb past the list to the area's dashboard.
  const { pathname } = useLocation();
  const below = pathname.split('/admin/')[1]?.split('/')[0];
  const screen = DELEGATED_SCREENS.find((s) => s.to.split('/')[0] === below);
  const page = useRef<HTMLDivElement>(null);
  const pageHasTitle = usePageHasTitle(page);
  return (
    <div className={styles.frame}>
      {/* The screen's title, as its card in the Admin list names it, for a screen reader: only
          where the administrator's page under it has no first-level heading of its own. */}
      {screen && !pageHasTitle ? <VisuallyHidden as="h1">{screen.title}</VisuallyHidden> : null}
      <Link className={styles.back} to=".">
        ← Admin
      </Link>
      <div className={styles.page} ref={page}>
        <Outlet />
      </div>
    </div>
  );
}
