import { useLocation, useNavigate } from 'react-router-dom';
import type { NavItem } from '../../ui/layout/navActive';
import { activeItems, itemTarget, type SectionItem } from './sectionItems';

// A plain list icon: the side items share it until each section brings its own.
const ITEM_ICON = 'M4 6h16v2H4zm0 5h16v2H4zm0 5h16v2H4z';

/** The split-screen's side items of a section, each opening its path. */
export function useSectionNavs(base: string, items: readonly SectionItem[]): NavItem[] {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const active = activeItems(base, items, pathname);
  return items.map((item, i) => ({
    name: item.name,
    path: ITEM_ICON,
    isActive: () => active[i],
    onClick: () => navigate(itemTarget(base, item)),
  }));
}
