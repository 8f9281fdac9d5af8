// The frame around every screen of a role area: the sidebar, the top bar, the status line and
// the screen itself.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { Link, Outlet, useLocation, useNavigate } from 'react-router-dom';
import { SignOutPrompt } from '../../auth/components/SignOutPrompt';
import { readStoredAuth } from '../../auth/storedAuth';
import { useResetApp } from '../../auth/useResetApp';
import { useDismiss } from '../../ui/components/useDismiss';
import { useOptionalSyncEngine } from '../../ui/data/engineAccess';
import { NotificationsBell } from '../../ui/notifications';
import { FetchStatus, Message } from '../../ui/store';
import { ConnectionNotice } from '../../ui/sync/ConnectionNotice';
import { SavingIndicator } from '../../ui/sync/SavingIndicator';
import { SyncStatusPill } from '../../ui/sync/SyncStatusPill';
import { Nav } from '../navigation/Nav';
import styles from './NavigationFrame.module.css';

export interface NavItem {
  to: string;
  label: string;
  /** A separator line goes above this link. */
  dividerBefore?: boolean;
}

export interface NavigationFrameProps {
  /** The sidebar's links. */
  nav: NavItem[];
  /** The avatar image's address. */
  src?: string | null;
  /** The area's root path ("/admin", "/teacher", "/non-teaching-staff"). */
  root: string;
  /** The area has notifications and help pages (the staff area has neither). */
  withNotificationsAndHelp: boolean;
  /** Pieces the top bar shows before the links (sync status, notifications). */
  topBarStart?: ReactNode;
  /** A notice of the area drawn above every screen (the administrator's no-internet offer). */
  banner?: ReactNode;
}

const AREA_SEGMENTS = new Set(['admin', 'teacher', 'non-teaching-staff']);

/** A link's section: the area's first path segment it opens; none for the area's home. */
function sectionOf(to: string, root: string): string | undefined {
  const first = to.slice(root.length + 1).split('/')[0];
  return to.startsWith(`${root}/`) && first ? `${root}/${first}` : undefined;
}

/** The screen's one main landmark, where the skip link lands. */
const MAIN_CONTENT_ID = 'main-content';

function Avatar({ src }: { src?: string | null }) {
  const [failed, setFailed] = useState<string | null>(null);
  const initial = (readStoredAuth()?.name ?? '').charAt(0).toUpperCase();
  if (src && failed !== src) {
    return <img className={styles.avatar} src={src} alt="" onError={() => setFailed(src)} />;
  }
  return (
    <span className={styles.avatar} aria-hidden data-testid="avatar-initial">
      {initial}
    </span>
  );
}

/**
 * The avatar opens the signed-in person's menu: every role signs out from here. The menu belongs
 * to the screen it was opened on: moving to another screen closes it, as do Escape (focus goes
 * back to the avatar) and a press outside it.
 */
function AccountMenu({ src }: { src?: string | null }) {
  const { key: screen } = useLocation();
  const [openOn, setOpenOn] = useState<string | null>(null);
  const open = openOn === screen;
  const holder = useRef<HTMLDivElement>(null);
  const avatar = useRef<HTMLButtonElement>(null);
  const reset = useResetApp(useOptionalSyncEngine());
  const setOpen = (next: boolean) => setOpenOn(next ? screen : null);
  useDismiss(open, holder, (by) => {
    setOpen(false);
    // A press elsewhere moves focus where it landed; Escape leaves it where the menu began.
    if (by === 'escape') avatar.current?.focus();
  });
  // The opened menu takes focus at its first item, as a desktop menu does.
  const firstItem = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    if (open) firstItem.current?.focus();
  }, [open]);
  return (
    <div className={styles.account} ref={holder}>
      <button
        ref={avatar}
        type="button"
        className={styles.avatarButton}
        aria-label="Account"
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
        onKeyDown={(event) => {
          // A menu button opens with the down arrow too, into its first item.
          if (event.key !== 'ArrowDown') return;
          event.preventDefault();
          setOpen(true);
        }}
      >
        <Avatar src={src} />
      </button>
      {open ? (
        <div className={styles.accountMenu} role="menu" aria-label="Account">
          <button
            ref={firstItem}
            type="button"
            role="menuitem"
            onClick={() => {
              setOpen(false);
              void reset.resetApp();
            }}
          >
            Sign out
          </button>
        </div>
      ) : null}
      <SignOutPrompt reset={reset} />
    </div>
  );
}

export function NavigationFrame({
  nav,
  src,
  root,
  withNotificationsAndHelp,
  topBarStart,
  banner,
}: NavigationFrameProps) {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const segments = pathname.split('/').filter(Boolean);
  const atAreaHome = AREA_SEGMENTS.has(segments[segments.length - 1] ?? '');
  // "Try again" on the connection banner mounts the screen afresh, so it loads again.
  const [attempt, setAttempt] = useState(0);
  const content = useRef<HTMLElement>(null);

  return (
    <div className={styles.frame}>
      {/* The first stop of the keyboard: past the side menu and the top bar to the screen. It
          moves focus itself, since a bare "#" address would be a navigation of the router. */}
      <a
        href={`#${MAIN_CONTENT_ID}`}
        className={styles.skipLink}
        onClick={(event) => {
          event.preventDefault();
          content.current?.focus();
        }}
      >
        Skip to main content
      </a>
      <nav className={styles.sidebar} aria-label="Main">
        <div className={styles.backSlot}>
          {!atAreaHome && (
            <button type="button" className={styles.back} onClick={() => navigate(-1)}>
              ← Back
            </button>
          )}
        </div>
        <ul className={styles.links}>
          {nav.map((item) => (
            <li key={item.to}>
              {item.dividerBefore ? <hr className={styles.divider} aria-hidden /> : null}
              <Nav
                to={item.to}
                text={item.label}
                linkClassName={styles.link}
                activeClassName={styles.active}
                activeUnder={sectionOf(item.to, root)}
              />
            </li>
          ))}
        </ul>
      </nav>
      <div className={styles.main}>
        {/* On every screen of the area, the class pages included: the sync state, the bell and
            the way out must never go missing. */}
        <header className={styles.topBar} data-testid="top-bar">
          <SyncStatusPill />
          {withNotificationsAndHelp && (
            <NotificationsBell onViewAll={() => navigate(`${root}/notifications`)} />
          )}
          {topBarStart}
          <div className={styles.topLinks}>
            <Link to={`${root}/settings`}>Settings</Link>
            {withNotificationsAndHelp && <Link to={`${root}/help`}>Help</Link>}
          </div>
          <AccountMenu src={src} />
        </header>
        <ConnectionNotice onRetry={() => setAttempt((n) => n + 1)} />
        {banner}
        <main
          ref={content}
          id={MAIN_CONTENT_ID}
          tabIndex={-1}
          className={styles.content}
          key={attempt}
        >
          <Outlet />
        </main>
        <SavingIndicator />
      </div>
      <Message>
        <FetchStatus />
      </Message>
    </div>
  );
}
