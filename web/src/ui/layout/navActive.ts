export interface NavItem {
  name: string;
  /** SVG path of the item's icon, or an icon component. */
  path?: string;
  icon?: import('react').ComponentType<{ className?: string }>;
  pathname?: string;
  isActive?: (currentPath: string) => boolean;
  disableActive?: boolean;
  onClick?: () => void;
}

/** An item is active when its test says so, else when its pathname is a segment of the path. */
export function isNavActive(item: NavItem, currentPath: string): boolean {
  if (item.disableActive) return false;
  if (item.isActive) return item.isActive(currentPath);
  if (!item.pathname) return false;
  return currentPath.split('/').includes(item.pathname);
}
