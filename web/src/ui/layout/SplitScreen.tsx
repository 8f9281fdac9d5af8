// The role areas' two-pane layout: a sidebar with the brand, the area's navigation and a footer,
// and the routed page beside it.
import type { ComponentType, ReactNode } from 'react';
import { Outlet, useLocation } from 'react-router-dom';
import { ActiveSession } from './ActiveSession';
import { isNavActive, type NavItem } from './navActive';
import { useTabStopWhileScrolling } from './useTabStopWhileScrolling';
import styles from './SplitScreen.module.css';

export type { NavItem } from './navActive';

export interface SplitScreenProps {
  header?: string;
  navs?: readonly NavItem[];
  sideClassName?: string;
  Footer?: ComponentType;
  showFooter?: boolean;
  showHeader?: boolean;
  showSideBar?: boolean;
  /** The page; the routed child when not given. */
  children?: ReactNode;
}

export function SplitScreen({
  header,
  navs = [],
  sideClassName,
  Footer = ActiveSession,
  showFooter = true,
  showHeader = true,
  showSideBar = true,
  children,
}: SplitScreenProps) {
  const { pathname } = useLocation();
  // The area's frame holds the one main landmark; a section's page is a part of it. The page
  // scrolls on its own, so while it does the keyboard must be able to reach it even where it
  // holds no control.
  const stop = useTabStopWhileScrolling<HTMLDivElement>();
  const page = (
    <div
      ref={stop.ref}
      className={styles.page}
      tabIndex={stop.tabIndex}
      role="region"
      aria-label={header || undefined}
      // Beside its list the page keeps a margin of its own; alone, the area's frame gives it one.
      data-section-page={showSideBar ? '' : undefined}
    >
      {children ?? <Outlet />}
    </div>
  );
  if (!showSideBar) return <div className={styles.whole}>{page}</div>;
  return (
    <div className={styles.split}>
      {/* Not an aside: the section sits inside the area's main landmark. */}
      <div className={[styles.side, sideClassName].filter(Boolean).join(' ')}>
        {showHeader ? (
          <div className={styles.brand}>
            <img className={styles.logo} src="/logo.png" alt="Tarvenhall Logo" />
            <div className={styles.brandText}>
              <span className={styles.product}>Tarvenhall</span>
              {/* The section's name is the screen's title, whatever page of it is open. */}
              {header ? <h1 className={styles.header}>{header}</h1> : null}
            </div>
          </div>
        ) : header ? (
          <h1 className={styles.headerAlone}>{header}</h1>
        ) : null}
        <nav className={styles.nav} aria-label={header || 'Sections'}>
          {navs.map((item) => {
            const active = isNavActive(item, pathname);
            const Icon = item.icon;
            return (
              <button
                key={item.name}
                type="button"
                className={active ? `${styles.item} ${styles.active}` : styles.item}
                aria-current={active ? 'page' : undefined}
                onClick={item.onClick}
              >
                {Icon ? (
                  <Icon className={styles.glyph} />
                ) : item.path ? (
                  <svg className={styles.icon} viewBox="0 0 24 24" aria-hidden="true">
                    <path d={item.path} />
                  </svg>
                ) : null}
                <span className={styles.name}>{item.name}</span>
              </button>
            );
          })}
        </nav>
        {showFooter ? (
          <div className={styles.footer}>
            <Footer />
          </div>
        ) : null}
      </div>
      {page}
    </div>
  );
}
