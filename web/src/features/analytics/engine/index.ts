export * from './types';
export {
  buildAnalyticsContext,
  type AnalyticsContext,
  type AnalyticsContextInput,
} from './context';
export { termFilter, dateFilter, termOrDateFilter } from './filters';
export { selectRows, selectOne, tableColumns } from './runners';
export * from './formats';
export * from './builders';
export * from './groups';
export * from './predicates';
export * from './constants';
