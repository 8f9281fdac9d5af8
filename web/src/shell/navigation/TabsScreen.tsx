// A section with a bar of tabs above the page and the selected tab's side items beside it.
import { useState, type ComponentType } from 'react';
import { Outlet, useLocation, useNavigate } from 'react-router-dom';
import { SplitScreen } from '../../ui/layout/SplitScreen';
import type { SectionItem } from './sectionItems';
import { useSectionNavs } from './sectionNavs';
import styles from './TabsScreen.module.css';

export interface ScreenTab {
  name: string;
  /** The segment that selects the tab at first. */
  tab: string;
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

function initialTab(tabs: readonly ScreenTab[], pathname: string): number {
  const segments = pathname.split('/').filter(Boolean);
  const found = tabs.findIndex((t) => segments.includes(t.tab));
  return found < 0 ? 0 : found;
}

export function TabsScreen({ base, tabs, header, ...side }: TabsScreenProps) {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const [selected, setSelected] = useState(() => initialTab(tabs, pathname));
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
            onClick={() => {
              setSelected(i);
              navigate(t.to);
            }}
          >
            {t.name}
          </button>
        ))}
      </div>
      <Outlet />
    </SplitScreen>
  );
}
