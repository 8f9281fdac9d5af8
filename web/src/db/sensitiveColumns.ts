// The sensitive-column list lives with the store catalogue.
export { SENSITIVE_COLUMNS } from './stores';
