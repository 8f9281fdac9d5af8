import { useLocation, useNavigate } from 'react-router-dom';
import type { NavItem } from '../../ui/layout/navActive';
import { activeItems, itemTarget, type SectionItem } from './sectionItems';

/** The split-screen's side items of a section, each opening its path. */
export function useSectionNavs(base: string, items: readonly SectionItem[]): NavItem[] {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const active = activeItems(base, items, pathname);
  return items.map((item, i) => ({
    name: item.name,
    icon: item.icon,
    isActive: () => active[i],
    onClick: () => navigate(itemTarget(base, item)),
  }));
}
