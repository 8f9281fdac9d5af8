const UNITS = ['B', 'KB', 'MB', 'GB'];

/** 1,536 bytes read "1.5 KB"; bytes stay whole, larger units keep one decimal. */
export function formatFileSize(bytes: number | null | undefined): string {
  if (!bytes) return '0 B';
  const unit = Math.max(0, Math.min(Math.floor(Math.log(bytes) / Math.log(1024)), 3));
  const value = bytes / 1024 ** unit;
  return `${unit === 0 ? value : value.toFixed(1)} ${UNITS[unit]}`;
}
