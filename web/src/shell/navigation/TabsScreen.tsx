// A section with a bar of tabs above the page and the selected tab's side items beside it.
import type { ComponentType } from 'react';
import { Outlet, useLocation, useNavigate } from 'react-router-dom';
import { SplitScreen } from '../../ui/layout/SplitScreen';
import type { SectionItem } from './sectionItems';
import { useSectionNavs } from './sectionNavs';
import styles from './TabsScreen.module.css';

export interface ScreenTab {
  name: string;
  /** The segment of the path that selects the tab. */
  tab: string;
  /** Other segments of pages shown under the tab. */
  alsoOn?: readonly string[];
  /** The path the tab opens (absolute). */
  to: string;
  items?: readonly SectionItem[];
}

export interface TabsScreenProps {
  /** The section's own path; side items' relative paths start there. */
  base: string;
  tabs: readonly ScreenTab[];
  header?: string;
  Footer?: ComponentType;
  showFooter?: boolean;
  showHeader?: boolean;
  sideClassName?: string;
}

/**
 * The tab the path belongs to. A tab's word may sit above another's (a student's id above
 * "progress"), so the word deepest in the path wins; a path naming no tab shows the first.
 */
export function selectedTab(tabs: readonly ScreenTab[], pathname: string): number {
  const segments = pathname.split('/').filter(Boolean);
  let best = 0;
  let depth = -1;
  tabs.forEach((t, i) => {
    const at = Math.max(...[t.tab, ...(t.alsoOn ?? [])].map((w) => segments.lastIndexOf(w)));
    if (at > depth) {
      best = i;
      depth = at;
    }
  });
  return best;
}

export function TabsScreen({ base, tabs, header, ...side }: TabsScreenProps) {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  // Derived on every render: links elsewhere (the sidebar, a profile) change the path without
  // remounting the section, and the tab and its side items must follow.
  const selected = selectedTab(tabs, pathname);
  const navs = useSectionNavs(base, tabs[selected]?.items ?? []);
  return (
    <SplitScreen header={header} navs={navs} {...side}>
      <div className={styles.bar} role="tablist">
        {tabs.map((t, i) => (
          <button
            key={t.name}
            type="button"
            role="tab"
            aria-selected={i === selected}
            className={i === selected ? `${styles.tab} ${styles.selected}` : styles.tab}
            onClick={() => navigate(t.to)}
          >
            {t.name}
          </button>
        ))}
      </div>
      <Outlet />
    </SplitScreen>
  );
}
